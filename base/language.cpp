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
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(variable);
        // LANGUAGE is a list ("en_GB:en:ja"); its first entry leads.
        if (value != nullptr && value[0] != '\0' && value[0] != ':') return languageFromLocaleName(value);
    }
    return languageJapanese;
}

static const char* lookupEnvironment(const char* variable)
{
    return std::getenv(variable);
}

GameLanguage languageFromEnvironment()
{
    return languageFromEnvironment(lookupEnvironment);
}
