// The language the game speaks, from the command line or the environment.
#include "base/language.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

GameLanguage gameLanguage = languageJapanese;

bool languageFromCode(const char* code, GameLanguage& language)
{
    if (code == nullptr) return false;
    if (std::strcmp(code, "ja") == 0) language = languageJapanese;
    else if (std::strcmp(code, "en") == 0) language = languageEnglish;
    else return false;
    return true;
}

// A locale name is language[_territory][.codeset][@modifier].
static bool languageIs(const char* name, const char* language)
{
    size_t n = std::strlen(language);
    if (std::strncmp(name, language, n) != 0) return false;
    char after = name[n];
    return after == '\0' || after == '_' || after == '.' || after == '@' || after == ':';
}

GameLanguage languageFromLocaleName(const char* name)
{
    if (name == nullptr || name[0] == '\0' || name[0] == ':') return languageJapanese;
    if (languageIs(name, "ja") || languageIs(name, "C") || languageIs(name, "POSIX")) return languageJapanese;
    return languageEnglish;
}

GameLanguage languageFromEnvironment(const char* (*lookup)(const char* variable))
{
    // The locale of messages: the first of these set and not empty, else C.
    const char* locale = "C";
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(variable);
        if (value != nullptr && value[0] != '\0') {
            locale = value;
            break;
        }
    }
    // gettext ignores LANGUAGE in the C locale, whose output POSIX fixes.
    if (std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0) return languageJapanese;
    // LANGUAGE is a list ("en_GB:en:ja"); its first entry leads.
    const char* list = lookup("LANGUAGE");
    if (list != nullptr && list[0] != '\0' && list[0] != ':') return languageFromLocaleName(list);
    return languageFromLocaleName(locale);
}

static const char* lookupEnvironment(const char* variable)
{
    return std::getenv(variable);
}

GameLanguage languageFromEnvironment()
{
    return languageFromEnvironment(lookupEnvironment);
}
