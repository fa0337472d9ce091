// The script store: slots, events, the label index and the capacity limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "script/event_script.h"

namespace {

// Empties the store and adds the UTF-8 lines as Shift-JIS; returns what each add said.
std::vector<bool> store(const std::vector<std::string>& utf8Lines)
{
    // The store is global and outlives each test, so it is emptied first; slot numbers and event
    // counts below start from zero on every call.
    clearScriptStore();
    std::vector<bool> accepted;
    // Results are kept in line order, one per input line, so a test can tell which line was
    // refused.
    for (const std::string& line : utf8Lines) accepted.push_back(addScriptLine(sjis(line.c_str()).c_str()));
    return accepted;
}

// Slots hold Shift-JIS bytes; turning them back to UTF-8 lets the expectations be written as plain
// literals.
std::string storedUtf8(int slot)
{
    return utf8FromSjis(scriptLineBytes(slot));
}

TEST(ScriptStore, SeparatorsAreDroppedWithoutTakingASlot)
{
    // Three of the six lines start with a dash, including "-x : 1", which has text after it. All
    // six are accepted, yet only the label, WAIT and ENDIF take slots 0, 1 and 2.
    std::vector<bool> accepted = store({"*甲", "-", "WAIT : 0 : 1", "----------------------", "-x : 1", "ENDIF"});
    EXPECT_EQ(accepted, std::vector<bool>(6, true));
    EXPECT_EQ(scriptFillIndex, 3);
    EXPECT_EQ(eventScript.eventCount, 1);
    // The length counts stored lines after the label, so the dropped separators do not add to it.
    EXPECT_EQ(eventScript.eventLength[0], 2);
    EXPECT_EQ(storedUtf8(1), "WAIT : 0 : 1");
    EXPECT_EQ(storedUtf8(2), "ENDIF");
    EXPECT_EQ(storedUtf8(3), "");
}

TEST(ScriptStore, LinesBeforeTheFirstLabelShareSlotZeroAndAreLost)
{
    // Three lines come before any label. Each is written to slot 0 without moving the fill index,
    // and the label then overwrites the last of them.
    store({"WAIT : 0 : 1", ">スライム >やあ", "ENDIF", "*甲", "PLAYSE : 回復"});
    EXPECT_EQ(scriptFillIndex, 2);
    EXPECT_EQ(eventScript.eventCount, 1);
    EXPECT_EQ(storedUtf8(0), "*甲");
    // An event starts at the slot after its label: the label sits in slot 0, its first command in
    // slot 1.
    EXPECT_EQ(eventScript.eventStart[0], 1);
    EXPECT_EQ(eventScript.eventLength[0], 1);
    EXPECT_EQ(storedUtf8(1), "PLAYSE : 回復");
}

TEST(ScriptStore, EachLabelTakesASlotAndOpensAnEvent)
{
    store({"*甲", "A", "B", "*乙", "*丙", "C"});
    struct Row {
        const char* label;
        int start;
        int length;
    };
    // Slots run 甲 0, A 1, B 2, 乙 3, 丙 4, C 5. An empty event still gets a start, 4 for 乙, which is
    // the slot holding the next label.
    const Row rows[] = {
        {"甲", 1, 2},
        {"乙", 4, 0},  // directly followed by the next label
        {"丙", 5, 1},
    };
    ASSERT_EQ(eventScript.eventCount, 3);
    EXPECT_EQ(eventScript.labels.size(), 3u);
    for (int e = 0; e < 3; e++) {
        EXPECT_EQ(eventIndexOf(sjis(rows[e].label)), e) << rows[e].label;
        EXPECT_EQ(eventScript.eventStart[e], rows[e].start) << rows[e].label;
        EXPECT_EQ(eventScript.eventLength[e], rows[e].length) << rows[e].label;
        // The slot just before an event's start holds its label line, star included.
        EXPECT_EQ(storedUtf8(rows[e].start - 1), std::string("*") + rows[e].label);
    }
    EXPECT_EQ(scriptFillIndex, 6);
}

TEST(ScriptStore, LabelNameIsTheFirstTokenAfterTheStar)
{
    struct Case {
        const char* line;
        const char* name;
    };
    const Case cases[] = {
        {"*オープニング", "オープニング"},
        {"*名前 後ろ : 1", "名前"},
        {"* 名前", "名前"},
        {"*ソ表\t残り", "ソ表"},  // trail bytes 0x5C are not separators
        {"*", ""},
    };
    for (const Case& c : cases) {
        // Each call clears the store, so the single label found next belongs to this case alone.
        store({c.line, "ENDIF"});
        // Asserted rather than expected, because begin() is dereferenced on the next line and must
        // not be the end of an empty map.
        ASSERT_EQ(eventScript.labels.size(), 1u) << c.line;
        EXPECT_EQ(eventScript.labels.begin()->first, sjis(c.name)) << c.line;
        EXPECT_EQ(eventScript.eventLength[0], 1) << c.line;
    }
}

TEST(ScriptStore, ALabelUsedTwiceNamesTheLaterEvent)
{
    store({"*甲", "A", "*甲", "B", "C"});
    EXPECT_EQ(eventScript.eventCount, 2);
    EXPECT_EQ(eventScript.labels.size(), 1u);
    // Both events keep their slots and lengths, but the name now leads to index 1, so event 0 can
    // no longer be found by label.
    EXPECT_EQ(eventIndexOf(sjis("甲")), 1);
    EXPECT_EQ(eventScript.eventLength[0], 1);
    EXPECT_EQ(eventScript.eventLength[1], 2);
}

TEST(ScriptStore, LookingUpAnUnknownLabelAddsNothing)
{
    store({"*甲", "A"});
    EXPECT_EQ(eventIndexOf(sjis("乙")), -1);
    EXPECT_EQ(eventIndexOf(""), -1);
    // A lookup through the map's operator[] would insert the missing name and raise this count.
    EXPECT_EQ(eventScript.labels.size(), 1u);
    EXPECT_EQ(eventIndexOf(sjis("甲")), 0);
}

TEST(ScriptStore, StoredLinesGiveBackTheirShiftJisBytes)
{
    const char* lines[] = {
        "*ソ表",                                   // 0x5C trail bytes
        ">冷凍プリン >やれやれ～ >……。",
        "IMGMOVE : text_end : 840 : 580 : 25",
        "DIR : NPC/弾力マグマ : R",
        "",
    };
    std::vector<std::string> utf8(std::begin(lines), std::end(lines));
    store(utf8);
    // The comparison is on raw bytes, with no trip back through UTF-8 that could hide a changed
    // byte. The full-width tilde and the dots are there for the same reason.
    for (int slot = 0; slot < 5; slot++) EXPECT_EQ(scriptLineBytes(slot), sjis(lines[slot])) << lines[slot];
    // A slot number outside the store, below zero or equal to the capacity, reads as an empty
    // string.
    EXPECT_EQ(scriptLineBytes(-1), "");
    EXPECT_EQ(scriptLineBytes(scriptLineCapacity), "");
}

TEST(ScriptStore, AThirtyFirstEventIsRefusedWithItsLines)
{
    std::vector<std::string> lines;
    // Each event takes two slots, a label and one line, so the event limit is reached at 60 slots,
    // well before the line limit.
    for (int e = 0; e < scriptEventCapacity; e++) {
        lines.push_back("*事" + std::to_string(e));
        lines.push_back("WAIT : 0 : " + std::to_string(e));
    }
    std::vector<bool> accepted = store(lines);
    EXPECT_EQ(accepted, std::vector<bool>(lines.size(), true));
    int startOfFirst = eventScript.eventStart[0];

    EXPECT_FALSE(addScriptLine(sjis("*溢れ").c_str()));
    EXPECT_FALSE(addScriptLine("ENDIF"));  // would otherwise join event 29
    // Separators are still accepted while refusing, since they need neither a slot nor an event.
    EXPECT_TRUE(addScriptLine("-----"));
    // Another label does not end the refusal; it lasts until the store is cleared.
    EXPECT_FALSE(addScriptLine(sjis("*溢れ2").c_str()));

    EXPECT_EQ(eventScript.eventCount, scriptEventCapacity);
    EXPECT_EQ(eventScript.labels.size(), (size_t)scriptEventCapacity);
    EXPECT_EQ(eventIndexOf(sjis("溢れ")), -1);
    EXPECT_EQ(scriptFillIndex, 2 * scriptEventCapacity);
    EXPECT_EQ(eventScript.eventLength[scriptEventCapacity - 1], 1);
    EXPECT_EQ(eventScript.eventStart[0], startOfFirst);  // eventLength[30] would land here
    EXPECT_EQ(storedUtf8(scriptFillIndex), "");
}

TEST(ScriptStore, LinesPastTheLastSlotAreRefused)
{
    std::vector<std::string> lines = {"*甲"};
    // The label takes slot 0 and the loop fills the rest, so the last line carries the number of
    // its own slot, 349 with 350 slots.
    for (int i = 1; i < scriptLineCapacity; i++) lines.push_back("WAIT : 0 : " + std::to_string(i));
    std::vector<bool> accepted = store(lines);
    EXPECT_EQ(accepted, std::vector<bool>(lines.size(), true));
    EXPECT_EQ(scriptFillIndex, scriptLineCapacity);

    EXPECT_FALSE(addScriptLine("ENDIF"));
    EXPECT_FALSE(addScriptLine(sjis("*乙").c_str()));
    EXPECT_EQ(scriptFillIndex, scriptLineCapacity);
    EXPECT_EQ(eventScript.eventCount, 1);
    EXPECT_EQ(eventScript.eventLength[0], scriptLineCapacity - 1);
    EXPECT_EQ(storedUtf8(scriptLineCapacity - 1), "WAIT : 0 : 349");
}

TEST(ScriptStore, ALabelWithNoSlotLeftForALineIsRefused)
{
    std::vector<std::string> lines = {"*甲"};
    // This stops one short of full: one slot stays free, enough for a label but not for a label
    // and a line.
    for (int i = 1; i < scriptLineCapacity - 1; i++) lines.push_back("ENDIF");
    store(lines);
    ASSERT_EQ(scriptFillIndex, scriptLineCapacity - 1);

    EXPECT_FALSE(addScriptLine(sjis("*乙").c_str()));
    // One slot is still free, but the refused label has set the store refusing. Otherwise this
    // line would join the event of 甲, to which it does not belong.
    EXPECT_FALSE(addScriptLine("ENDIF"));
    EXPECT_EQ(eventScript.eventCount, 1);
    EXPECT_EQ(eventIndexOf(sjis("乙")), -1);
    EXPECT_EQ(eventScript.eventLength[0], scriptLineCapacity - 2);
    EXPECT_EQ(storedUtf8(scriptLineCapacity - 1), "");
}

TEST(ScriptStore, ClearingEmptiesEverythingAndLiftsARefusal)
{
    std::vector<std::string> lines;
    // The loop runs to the capacity inclusive, so the last label is one event too many and sets
    // the refusing flag checked next.
    for (int e = 0; e <= scriptEventCapacity; e++) lines.push_back("*事" + std::to_string(e));
    store(lines);
    ASSERT_TRUE(scriptRefusing);

    clearScriptStore();
    EXPECT_EQ(scriptFillIndex, 0);
    EXPECT_FALSE(scriptInEvent);
    EXPECT_FALSE(scriptRefusing);
    EXPECT_EQ(eventScript.eventCount, 0);
    EXPECT_TRUE(eventScript.labels.empty());
    for (int slot = 0; slot < scriptLineCapacity; slot++) ASSERT_TRUE(eventScript.lines[slot].isEmpty()) << slot;

    // A label and a line are accepted again, and the new event gets index 0.
    EXPECT_TRUE(addScriptLine(sjis("*新").c_str()));
    EXPECT_TRUE(addScriptLine("ENDIF"));
    EXPECT_EQ(eventIndexOf(sjis("新")), 0);
    EXPECT_EQ(eventScript.eventLength[0], 1);
}

}  // namespace
