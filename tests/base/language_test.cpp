// Choosing the language: the command line's codes and the environment, read
// the way gettext reads it.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "base/language.h"

namespace {

std::map<std::string, std::string> environment;

const char* lookup(const char* variable)
{
    auto found = environment.find(variable);
    return found == environment.end() ? nullptr : found->second.c_str();
}

TEST(LanguageTest, TheEnvironmentChoosesAsGettextWould)
{
    const GameLanguage ja = languageJapanese, en = languageEnglish;
    struct Case {
        std::map<std::string, std::string> variables;
        GameLanguage language;
    } cases[] = {
        {{},                                             ja},  // nothing set: the game's own language
        {{{"LANG", "ja_JP.UTF-8"}},                      ja},
        {{{"LANG", "ja"}},                               ja},
        {{{"LANG", "en_US.UTF-8"}},                      en},
        {{{"LANG", "de_DE@euro"}},                       en},
        {{{"LANG", "C"}},                                ja},
        {{{"LANG", "C.UTF-8"}},                          ja},
        {{{"LANG", "POSIX"}},                            ja},
        {{{"LANG", ""}},                                 ja},
        {{{"LANG", "ca_ES.UTF-8"}},                      en},  // Catalan is not C
        {{{"LANG", "jam"}},                              en},  // not "ja" followed by anything
        {{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, en},
        {{{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LC_ALL", "fr_FR.UTF-8"}}, en},
        {{{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}},      en},  // empty counts as unset
        {{{"LANGUAGE", "ja:en"}, {"LANG", "en_US.UTF-8"}}, ja},
        {{{"LANGUAGE", "en_GB:ja"}, {"LC_ALL", "ja_JP.UTF-8"}}, en},
        {{{"LANGUAGE", ""}, {"LANG", "ja_JP.UTF-8"}},    ja},
        {{{"LANGUAGE", ":en"}, {"LANG", "ja_JP.UTF-8"}}, ja},  // an empty first entry says nothing
        // LANGUAGE is not read in the C locale, as gettext does not read it there.
        {{{"LANGUAGE", "en"}, {"LANG", "C"}},           ja},
        {{{"LANGUAGE", "en"}, {"LC_ALL", "POSIX"}, {"LANG", "en_US.UTF-8"}}, ja},
        {{{"LANGUAGE", "en"}},                          ja},  // no locale set is the C locale
        {{{"LANGUAGE", "en"}, {"LANG", ""}},            ja},
        {{{"LANGUAGE", "en"}, {"LANG", "C.UTF-8"}},     en},  // a locale of its own to gettext
        {{{"LANGUAGE", "ja"}, {"LC_MESSAGES", "C"}, {"LANG", "en_US.UTF-8"}}, ja},
    };
    for (const Case& c : cases) {
        environment = c.variables;
        std::string label;
        for (const auto& v : c.variables) label += v.first + "=" + v.second + " ";
        EXPECT_EQ(languageFromEnvironment(lookup), c.language) << label;
    }
}

TEST(LanguageTest, TheCommandLineTakesOnlyTheTwoCodes)
{
    GameLanguage language = languageJapanese;
    EXPECT_TRUE(languageFromCode("en", language));
    EXPECT_EQ(language, languageEnglish);
    EXPECT_TRUE(languageFromCode("ja", language));
    EXPECT_EQ(language, languageJapanese);
    for (const char* bad : {"", "EN", "english", "en_US", "jp", "ja "}) {
        language = languageEnglish;
        EXPECT_FALSE(languageFromCode(bad, language)) << bad;
        EXPECT_EQ(language, languageEnglish) << bad << " changed the language";
    }
    EXPECT_FALSE(languageFromCode(nullptr, language));
}

}  // namespace
