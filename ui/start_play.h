// Starting a game: everything one game uses is reset and the play scene begins.
#pragma once

void startPlay();
