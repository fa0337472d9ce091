// The texts of the error page and of the lines on stderr, in every language the page shows.
//
// Plain data, including nothing else: the content generators read this table
// too, to rasterise the glyphs of the built-in bitmap font.
#pragma once

enum ErrorTextId {
    errorTitle,         // the page's heading
    errorMissing,       // %s: the file
    errorFolderInPlace,
    errorCannotRead,
    errorMalformed,
    errorEmpty,
    errorCutShort,
    errorNoEntry,       // %s: the archive, %s: the entry
    errorUndecodable,   // %s: the archive, %s: the entry
    errorNotAFont,
    errorNotSaved,
    errorNotOwned,
    errorFixPackage,    // each fix is followed by the command or folder that does it
    errorFixPackageFont,
    errorFixSource,
    errorFixPrefix,
    errorFixCopy,
    errorFixFolder,
    errorFixWritable,
    errorFixOwner,
    errorClose,
    errorMore,          // %d: problems not shown
    errorTextCount
};

struct ErrorText {
    const char* japanese;  // UTF-8 here; Shift-JIS once converted for drawing
    const char* english;
};

extern const ErrorText errorTexts[errorTextCount];
