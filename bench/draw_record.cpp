// What the game draws, recorded frame by frame, and the bare SFML loop that draws it again.
#include "bench/draw_record.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/String.hpp>

#include "base/sfml_compat.h"
#include "bench/alloc_count.h"
#include "bench/memory_owned.h"

// Copies the game's draw calls into fixed tables as they pass through a wrapped SFML function,
// then draws the same frame again from a plain loop for comparison. After initDrawRecord, a frame
// goes through beginRecordedFrame, the game's own draws and endRecordedFrame; prepareBareFrame
// then builds the sprites and texts, and drawBareFrame shows them. The draw list lasts one frame,
// while the text tables and the summary build up until clearDrawRecord. Draws that cannot be kept
// are counted in the summary and still reach the screen.
constexpr int drawKindSprite = 0;
constexpr int drawKindText = 1;

// Colours, rectangle and states are copies, but the texture is only pointed to, so it has to stay
// alive and unchanged until the frame has been replayed.
struct RecordedDraw {
    int kind;
    sf::RenderStates states;  // transform with the drawable's own folded in; blending
    const sf::Texture* texture;
    sf::IntRect rect;         // sprites
    sf::Color color;          // sprite colour or text fill
    int text;                 // texts: slot in the text table
};

// The fill colour is missing on purpose: it is kept with each draw, so one string drawn in two
// colours takes one slot here and two replay texts.
struct RecordedText {
    sf::String string;
    const sf::Font* font;
    unsigned size;
    std::uint32_t style;
    float letterSpacing, lineSpacing;
    sf::Color outline;
    float outlineThickness;
};

// A text as the bare loop holds it: built once per scene for each text and colour;
// empty when the recorded text had no font (it drew nothing).
struct ReplayText {
    int text;
    sf::Color color;
    std::optional<sf::Text> object;
};

struct DrawRecord {
    RecordedDraw draws[recordDrawCapacity];  // the recorded frame
    int drawCount;
    bool inFrame;
    RecordedText texts[recordTextCapacity];
    int textCount;
    std::optional<sf::Sprite> replaySprites[recordDrawCapacity];  // the recorded frame's sprites, for the bare loop
    int replaySlot[recordDrawCapacity];  // each draw's sprite or replay text; -1 none
    ReplayText replayTexts[recordTextCapacity];
    int replayTextCount;
    const sf::Texture* textures[recordTextureCapacity];
    RecordSummary summary;
    std::chrono::steady_clock::duration recordTime;
};

// Null until initDrawRecord. The frame marks and the wrap test for that; the other functions need
// the record to exist.
static std::unique_ptr<DrawRecord> record;
// Points to the caller's target pointer and not to the target, so a target replaced later is
// followed without another call.
static sf::RenderTarget* const* recordTarget = nullptr;
// Set while drawBareFrame runs, because its draws pass through the same wrap and would otherwise
// be recorded as the game's.
static bool replaying = false;

void initDrawRecord(sf::RenderTarget* const* target)
{
    record.reset(new DrawRecord());
    recordTarget = target;
    clearDrawRecord();
}

// Only the counts go back to zero; old entries stay until they are overwritten. Both text counts
// must be reset together, as replay texts refer to recorded texts by slot.
void clearDrawRecord()
{
    DrawRecord& r = *record;
    r.drawCount = 0;
    r.inFrame = false;
    r.textCount = 0;
    r.replayTextCount = 0;
    r.summary = RecordSummary{};
    r.recordTime = {};
}

void beginRecordedFrame()
{
    if (!record) return;
    record->drawCount = 0;
    record->inFrame = true;
}

void endRecordedFrame()
{
    if (record) record->inFrame = false;
}

// Compares what shapes the text. Position and fill colour are left out, since each draw carries
// its own. The string comes last, so cheaper differences settle most of the work first.
static bool sameText(const RecordedText& a, const sf::Text& b)
{
    return a.font == textFont(b) && a.size == b.getCharacterSize() && a.style == b.getStyle() &&
           a.letterSpacing == b.getLetterSpacing() && a.lineSpacing == b.getLineSpacing() &&
           a.outline == b.getOutlineColor() && a.outlineThickness == b.getOutlineThickness() && a.string == b.getString();
}

// The text's slot, added when new; -1 when the table is full.
static int internText(const sf::Text& text)
{
    DrawRecord& r = *record;
    // Searches from the newest slot back, so a text added recently is found after few comparisons.
    for (int i = r.textCount - 1; i >= 0; i--)
        if (sameText(r.texts[i], text)) return i;
    if (r.textCount >= recordTextCapacity) return -1;
    RecordedText& t = r.texts[r.textCount];
    t.string = text.getString();
    t.font = textFont(text);
    t.size = text.getCharacterSize();
    t.style = text.getStyle();
    t.letterSpacing = text.getLetterSpacing();
    t.lineSpacing = text.getLineSpacing();
    t.outline = text.getOutlineColor();
    t.outlineThickness = text.getOutlineThickness();
    return r.textCount++;
}

static void recordDraw(const sf::RenderTarget* target, const sf::Drawable& drawable, const sf::RenderStates& states)
{
    DrawRecord& r = *record;
    // Only draws onto the watched target are replayed; those onto any other are just counted.
    if (target != *recordTarget) {
        r.summary.otherTargets++;
        return;
    }
    if (r.drawCount >= recordDrawCapacity) {
        r.summary.refused++;
        return;
    }
    RecordedDraw d{};
    d.states = states;
    if (const sf::Sprite* sprite = dynamic_cast<const sf::Sprite*>(&drawable)) {
        d.kind = drawKindSprite;
        // SFML applies a drawable's own transform after the one in the states, so the product is
        // taken in that order. The replayed object can then stay at the origin without position,
        // rotation or scale.
        d.states.transform *= sprite->getTransform();
        d.texture = spriteTexture(*sprite);
        d.rect = sprite->getTextureRect();
        d.color = sprite->getColor();
    } else if (const sf::Text* text = dynamic_cast<const sf::Text*>(&drawable)) {
        d.kind = drawKindText;
        d.states.transform *= text->getTransform();
        d.color = text->getFillColor();
        d.text = internText(*text);
        if (d.text < 0) {
            r.summary.refused++;
            return;
        }
    } else {
        r.summary.otherDrawables++;
        return;
    }
    r.draws[r.drawCount++] = d;
}

RecordSummary drawRecordSummary()
{
    // The time is kept as a clock duration while recording and turned into milliseconds only in
    // this copy.
    RecordSummary s = record->summary;
    s.recordMs = std::chrono::duration<double, std::milli>(record->recordTime).count();
    return s;
}

// Counts the texture among the scene's distinct textures.
static void noteTexture(const sf::Texture* texture)
{
    RecordSummary& s = record->summary;
    // Textures are told apart by address. Once the table is full, new ones are no longer counted,
    // so the figure stops at recordTextureCapacity.
    for (int i = 0; i < s.textures; i++)
        if (record->textures[i] == texture) return;
    if (s.textures < recordTextureCapacity) record->textures[s.textures++] = texture;
}

// The replay text for (text, colour), built when new; -1 when the table is full.
static int replayTextFor(int text, const sf::Color& color)
{
    DrawRecord& r = *record;
    for (int i = 0; i < r.replayTextCount; i++)
        if (r.replayTexts[i].text == text && r.replayTexts[i].color == color) return i;
    if (r.replayTextCount >= recordTextCapacity) return -1;
    const RecordedText& t = r.texts[text];
    ReplayText& out = r.replayTexts[r.replayTextCount];
    out.text = text;
    out.color = color;
    // The slot may still hold a text from before the last clearDrawRecord. Without a font it stays
    // empty but keeps a valid slot, so it is not counted as refused.
    out.object.reset();
    if (t.font != nullptr) {
        sf::Text& object = out.object.emplace(makeText(*t.font, t.string, t.size));
        object.setStyle(t.style);
        object.setLetterSpacing(t.letterSpacing);
        object.setLineSpacing(t.lineSpacing);
        object.setOutlineColor(t.outline);
        object.setOutlineThickness(t.outlineThickness);
        object.setFillColor(color);
        (void)object.getLocalBounds();  // lays the glyphs out now, not in the timed frame
    }
    return r.replayTextCount++;
}

// Runs between the recorded frame and drawBareFrame, so that building objects stays out of the
// bare loop's time. It also adds to the scene's sprite and text counts, so it must run once for
// each frame.
void prepareBareFrame()
{
    DrawRecord& r = *record;
    for (int i = 0; i < r.drawCount; i++) {
        const RecordedDraw& d = r.draws[i];
        if (d.kind == drawKindSprite) {
            // A sprite without a texture draws nothing, so it has no replay.
            std::optional<sf::Sprite>& s = r.replaySprites[i];
            s.reset();
            if (d.texture != nullptr) {
                s.emplace(*d.texture, d.rect);
                s->setColor(d.color);
            }
            // A sprite's slot is its own draw index, while a text's slot is an entry that several
            // draws and later frames may share.
            r.replaySlot[i] = d.texture != nullptr ? i : -1;
            r.summary.sprites++;
            noteTexture(d.texture);
        } else {
            r.replaySlot[i] = replayTextFor(d.text, d.color);
            if (r.replaySlot[i] < 0) r.summary.refused++;
            r.summary.texts++;
        }
    }
}

void drawBareFrame(sf::RenderWindow& target)
{
    const DrawRecord& r = *record;
    replaying = true;
    target.clear(sf::Color::Black);
    for (int i = 0; i < r.drawCount; i++) {
        const RecordedDraw& d = r.draws[i];
        if (r.replaySlot[i] < 0) continue;
        if (d.kind == drawKindSprite) {
            target.draw(*r.replaySprites[r.replaySlot[i]], d.states);
        } else {
            const std::optional<sf::Text>& text = r.replayTexts[r.replaySlot[i]].object;
            if (text) target.draw(*text, d.states);
        }
    }
    target.display();
    replaying = false;
}

// The wrap of sf::RenderTarget::draw(const Drawable&, const RenderStates&):
// references arrive as pointers, the target as the first argument.
extern "C" void __real__ZN2sf12RenderTarget4drawERKNS_8DrawableERKNS_12RenderStatesE(
    sf::RenderTarget* target, const sf::Drawable* drawable, const sf::RenderStates* states);

// The linker sends calls of this draw function here, and the __real_ name leads to SFML's own. The
// mangled name must match SFML's signature exactly. Whatever is recorded, the real draw always
// follows.
extern "C" void __wrap__ZN2sf12RenderTarget4drawERKNS_8DrawableERKNS_12RenderStatesE(
    sf::RenderTarget* target, const sf::Drawable* drawable, const sf::RenderStates* states)
{
    // Independent of recording: fonts and sizes are noted whenever the flag is set, even outside a
    // recorded frame.
    if (notingTextFaces)
        if (const sf::Text* text = dynamic_cast<const sf::Text*>(drawable)) noteTextFace(textFont(*text), text->getCharacterSize());
    if (record && record->inFrame && !replaying) {
        auto start = std::chrono::steady_clock::now();
        // Copying a string may allocate, and that must not count as the game's. The time spent is
        // added up separately, so it can be reported on its own.
        pauseAllocCounting();
        recordDraw(target, *drawable, *states);
        resumeAllocCounting();
        record->recordTime += std::chrono::steady_clock::now() - start;
    }
    __real__ZN2sf12RenderTarget4drawERKNS_8DrawableERKNS_12RenderStatesE(target, drawable, states);
}
