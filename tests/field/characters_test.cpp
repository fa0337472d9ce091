// The character table: its names find their rows, and every event a row names
// is a label of the built-in script in both languages.
#include <gtest/gtest.h>

#include <string>

#include "base/language.h"
#include "base/text.h"
#include "field/characters.h"
#include "script/builtin_script.h"
#include "script/event_script.h"

namespace {

TEST(CharacterTable, EachNameFindsItsOwnRowAndNoOtherNameFindsOne)
{
    for (int id = 0; id < characterCount; id++) {
        const std::string& name = characterKeys(id).name;
        ASSERT_FALSE(name.empty()) << id;
        EXPECT_EQ(characterIdOf(name), id) << utf8FromSjis(name);
    }
    EXPECT_EQ(characterIdOf(sjis("マップオブジェクト")), -1);
    EXPECT_EQ(characterIdOf(""), -1);
    EXPECT_EQ(characterIdOf("Slime"), -1) << "the English name is a plate, not a key";
    EXPECT_TRUE(characterKeys(characterCount).name.empty());
    EXPECT_TRUE(characterKeys(-1).treeEvent.empty());
}

// A misspelt event would start nothing, silently: the member's leave, its tree
// or its statue scene would be lost.
TEST(CharacterTable, EveryEventARowNamesIsALabelOfTheScript)
{
    for (GameLanguage language : {languageJapanese, languageEnglish}) {
        SCOPED_TRACE(language == languageEnglish ? "English" : "Japanese");
        gameLanguage = language;
        clearScriptStore();
        loadBuiltInScript();
        int named = 0;
        for (int id = 0; id < characterCount; id++) {
            const CharacterRow& row = characterRows[id];
            const CharacterKeys& keys = characterKeys(id);
            const char* const utf8[] = {row.leaveEvents[0], row.leaveEvents[1], row.treeEvent, row.statueEvent};
            const std::string* const events[] = {&keys.leaveEvents[0], &keys.leaveEvents[1], &keys.treeEvent, &keys.statueEvent};
            for (int e = 0; e < 4; e++) {
                if (utf8[e] == nullptr) {
                    EXPECT_TRUE(events[e]->empty()) << row.name << " " << e;
                    continue;
                }
                named++;
                EXPECT_GE(eventIndexOf(*events[e]), 0) << row.name << ": " << utf8[e];
            }
        }
        EXPECT_EQ(named, 15) << "8 leave events, 2 tree events, 5 statue events";
    }
    gameLanguage = languageJapanese;
    clearScriptStore();
}

}  // namespace
