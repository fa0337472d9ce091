#!/bin/sh
# Starts the installed game from the player's own folder, so option.sav is
# theirs: the folder holds links to the shipped data, and the game opens its
# files by bare names in its working folder.
set -eu
bin_dir=$(cd "$(dirname "$0")" && pwd -P)
shared=$(cd "$bin_dir/../share/hollowmarch" && pwd -P)

# XDG: a relative XDG_DATA_HOME is invalid and ignored.
case "${XDG_DATA_HOME:-}" in
  /*) data_home=$XDG_DATA_HOME ;;
  *) data_home=${HOME:?HOME is not set}/.local/share ;;
esac
user_dir=$data_home/hollowmarch
mkdir -p "$user_dir"

# Linked again on every start, so a reinstall in another place is followed.
for file in Graphic.dat Sound.dat Music.dat Data.dat font.ttf; do
  ln -sfn "$shared/$file" "$user_dir/$file"
done

cd "$user_dir"
exec "$shared/hollowmarch" "$@"  # --scale, --fullscreen, --window
