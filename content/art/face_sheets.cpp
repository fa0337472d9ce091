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
    int raise;         // pixels the painting moves up so its bulk sits on the cell's centre
};

const FaceSlot faceSlots[] = {
    {false,  0, faceSlime,   false,  8},  // スライム
    {false,  2, faceMagma,   false, 10},  // 弾力マグマ
    {false,  6, faceFlame,   false,  0},  // フレイム
    {false,  8, faceCrystal, false,  6},  // 結晶魔族
    {false,  9, faceEye,     false,  2},  // エンゼルアイ
    {false, 12, facePudding, false, 14},  // 冷凍プリン
    {true,   0, faceSlime,   true,   8},  // スライム
    {true,   2, faceMagma,   true,  10},  // 弾力マグマ
    {true,   4, facePudding, true,  14},  // 冷凍プリン
    {true,   6, faceFlame,   true,   0},  // フレイム (its second face lies on the second row)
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
        Canvas painted = paintFace(s.kind, s.second);
        Canvas cell = makeCanvas(faceCellW, faceCellH, rgba(pal::clear));
        drawCanvas(cell, painted, 0, -s.raise);
        Canvas& sheet = s.motionSheet ? motion : faces;
        drawCanvas(sheet, cell, (s.cell % 5) * faceCellW, (s.cell / 5) * faceCellH);
    }
    bool ok = saveCanvas(faces, filesDir + "/mstn_face.png");
    ok = saveCanvas(motion, filesDir + "/mstn_face_motion.png") && ok;
    if (!ok)
        std::fprintf(stderr, "gen_art: could not write the face sheets into %s\n", filesDir.c_str());
    return ok;
}
