// Trigger areas on the road: who starts which event where, and the tree and
// statue the events remove.
#pragma once

#include "battle/script_calls.h"  // removeTree, removeStatue

struct Actor;

// Tests every active area against the actor, in area order: the boss only
// feels water; members start the tree and statue events by their current name.
void checkAreaTriggers(Actor& actor);
