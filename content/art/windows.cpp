// The framed window picture and the three talk frames.
#include "art/art.h"
#include "art/canvas.h"

#include "common/palette.h"

#include <cmath>
#include <cstdio>

const int windowSize = 640;  // pixels, square
const int talkW = 480;       // pixels
const int talkH = 160;       // pixels per frame; three frames stacked

// The menu window is cut into a pinwheel of four 4-pixel edge strips and the
// interior's top-left part, so each border ring depends only on the depth from
// the outer edge and the interior only on y: any cut then looks the same.
static Canvas paintWindowPicture() {
    Canvas c = makeCanvas(windowSize, windowSize, rgba(pal::clear));
    const float half = windowSize * 0.5f;
    const Rgba rings[4] = {rgba(pal::outline), rgba(pal::uiGold), rgba(pal::uiFrameLight), rgba(pal::uiFrame)};
    Rgba fillTop = mix(rgba(pal::uiFill), rgba(pal::uiFrame), 0.75f);
    Rgba fill = rgba(pal::uiFill);
    for (int y = 0; y < windowSize; ++y)
        for (int x = 0; x < windowSize; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float depth = -sdRoundBox(px, py, half, half, half, half, 4.f);
            if (depth <= -0.5f)
                continue;
            Rgba col;
            if (depth < 4.f) {
                col = rings[int(clampf(depth, 0.f, 3.99f))];
            } else {
                // A glossy sheen over the top of the interior, gone by 40 pixels down.
                float t = smoothstep(4.f, 42.f, py);
                col = withAlpha(mix(fillTop, fill, t), 0.9f);
            }
            blendPixel(c, x, y, col, depth + 0.5f);
        }
    return c;
}

// One talk frame at rows top..top+159. tailX < 0: no pointer (system messages).
static void paintTalkFrame(Canvas& c, int top, float tailX, Rgba border, Rgba inner) {
    float t0 = float(top);
    Sdf box = [t0](float x, float y) { return sdRoundBox(x, y, 240.f, t0 + 87.f, 234.f, 71.f, 14.f); };
    Sdf shape = box;
    if (tailX >= 0.f) {
        std::vector<Point> tail = {{tailX - 20.f, t0 + 24.f}, {tailX + 20.f, t0 + 24.f}, {tailX + 8.f, t0 + 2.f}};
        shape = [box, tail](float x, float y) { return smoothUnion(box(x, y), sdPolygon(x, y, tail), 3.f); };
    }
    Rgba fillTop = withAlpha(mix(rgba(pal::uiFill), rgba(pal::uiFrame), 0.35f), 0.88f);
    Rgba fillLow = withAlpha(rgba(pal::uiFill), 0.9f);
    paintSolid(c, shape, rgba(pal::outline));
    paintSolid(c, [shape](float x, float y) { return shape(x, y) + 2.f; }, border);
    paintSolid(c, [shape](float x, float y) { return shape(x, y) + 4.f; }, rgba(pal::outline));
    paintSdf(c, [shape](float x, float y) { return shape(x, y) + 5.f; }, [t0, fillTop, fillLow](float, float y, float) {
        return mix(fillTop, fillLow, clampf((y - t0 - 16.f) / 140.f, 0.f, 1.f));
    });
    // A thin inner line and corner studs, all outside the text lines.
    Sdf ring = [box](float x, float y) { return std::fabs(box(x, y) + 9.f) - 0.6f; };
    paintSolid(c, ring, withAlpha(inner, 0.55f));
    for (Point p : {Point{22, t0 + 30}, Point{458, t0 + 30}, Point{22, t0 + 144}, Point{458, t0 + 144}}) {
        std::vector<Point> stud = {{p.x, p.y - 6}, {p.x + 5, p.y}, {p.x, p.y + 6}, {p.x - 5, p.y}};
        paintSolid(c, [stud](float x, float y) { return sdPolygon(x, y, stud) - 0.5f; }, rgba(pal::outline));
        paintSolid(c, [stud](float x, float y) { return sdPolygon(x, y, stud) + 0.8f; }, border);
    }
}

bool writeWindows(const std::string& filesDir) {
    bool ok = saveCanvas(paintWindowPicture(), filesDir + "/window.png");

    Canvas talk = makeCanvas(talkW, 3 * talkH, rgba(pal::clear));
    // The pointers rise toward the speaking portrait above the window: its
    // face centre lies 140 pixels in from the frame's left edge for the left
    // places and 340 for the right ones.
    paintTalkFrame(talk, 0, 140.f, rgba(pal::uiGold), rgba(pal::uiFrameLight));
    paintTalkFrame(talk, talkH, 340.f, rgba(pal::uiGold), rgba(pal::uiFrameLight));
    paintTalkFrame(talk, 2 * talkH, -1.f, rgba(pal::grassLight), rgba(pal::grassLight));
    ok = saveCanvas(talk, filesDir + "/window_talk.png") && ok;
    if (!ok)
        std::fprintf(stderr, "gen_art: could not write the window pictures into %s\n", filesDir.c_str());
    return ok;
}
