// Lays the portraits out on the two face sheets in the cells the characters use.
#include "art/art.h"
#include "art/face_parts.h"

#include "common/palette.h"

#include <cstdio>

struct FaceSlot {
    bool motionSheet;  // false: mstn_face, true: mstn_face_motion
    int cell;          // 5 cells per row
    FaceKind kind;
    bool second;       // the character's other expression
};

const FaceSlot faceSlots[] = {
    {false,  0, faceSlime,   false},  // スライム
    {false,  2, faceMagma,   false},  // 弾力マグマ
    {false,  6, faceFlame,   false},  // フレイム
    {false,  8, faceCrystal, false},  // 結晶魔族
    {false,  9, faceEye,     false},  // エンゼルアイ
    {false, 12, facePudding, false},  // 冷凍プリン
    {true,   0, faceSlime,   true},   // スライム
    {true,   2, faceMagma,   true},   // 弾力マグマ
    {true,   4, facePudding, true},   // 冷凍プリン
    {true,   6, faceFlame,   true},   // フレイム (its second face lies on the second row)
};
const int faceSlotCount = sizeof(faceSlots) / sizeof(faceSlots[0]);

const int faceSheetW = 1000;       // pixels: 5 cells
const int faceSheetH = 480;        // pixels: 3 rows
const int motionSheetH = 320;      // pixels: 2 rows

bool writeFaceSheets(const std::string& filesDir) {
    Canvas faces = makeCanvas(faceSheetW, faceSheetH, rgba(pal::clear));
    Canvas motion = makeCanvas(faceSheetW, motionSheetH, rgba(pal::clear));
    for (int i = 0; i < faceSlotCount; ++i) {
        const FaceSlot& s = faceSlots[i];
        Canvas cell = paintFace(s.kind, s.second);
        Canvas& sheet = s.motionSheet ? motion : faces;
        drawCanvas(sheet, cell, (s.cell % 5) * faceCellW, (s.cell / 5) * faceCellH);
    }
    bool ok = saveCanvas(faces, filesDir + "/mstn_face.png");
    ok = saveCanvas(motion, filesDir + "/mstn_face_motion.png") && ok;
    if (!ok)
        std::fprintf(stderr, "gen_art: could not write the face sheets into %s\n", filesDir.c_str());
    return ok;
}
