// The language the game speaks: Japanese, its own, or English.
#pragma once

enum GameLanguage { languageJapanese, languageEnglish };

// Chosen once at start, before anything is loaded; Japanese until then.
extern GameLanguage gameLanguage;

// "ja" or "en", as the command line takes them. False for anything else.
bool languageFromCode(const char* code, GameLanguage& language);

// The language of one locale name as gettext would see it: "ja", "ja_JP.UTF-8"
// and the like are Japanese; unset, empty, C, C.UTF-8 and POSIX are the game's
// own, Japanese; any other language is English.
GameLanguage languageFromLocaleName(const char* name);

// As gettext reads the environment, each variable through `lookup` (getenv
// outside tests): the locale is the first of LC_ALL, LC_MESSAGES and LANG that
// is set and not empty, C when none is. In the C (or POSIX) locale the game
// speaks its own Japanese; in any other, LANGUAGE (its first entry) decides
// when it is set and not empty, else the locale does.
GameLanguage languageFromEnvironment(const char* (*lookup)(const char* variable));
GameLanguage languageFromEnvironment();

// One of two texts by the chosen language.
inline const char* inLanguage(const char* japanese, const char* english)
{
    return gameLanguage == languageEnglish ? english : japanese;
}
