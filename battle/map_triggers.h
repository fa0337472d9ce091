// Trigger areas on the road: who starts which event where, and the tree and
// statue the events remove.
#pragma once

struct Actor;

// Tests every active area against the actor, in area order: the boss only
// feels water; members start the tree and statue events by their current name.
void checkAreaTriggers(Actor& actor);

// The script's 木消去: the road past the tree opens.
void removeTree();
// The script's 石像消去.
void removeStatue();
