// The built-in event script in English: the Japanese one's events, commands
// and order, with English words in its message lines; the speakers keep their
// keys. Each keeps their voice: the slime is a cheerful kid
// who rushes in; the bouncy magma is rough and hot; the flame is proud and
// speaks a little like an old knight; the angel eye is soft and anxious; the
// ice pudding is cool and dry; the crystal fiend says only "...". American
// English throughout. A text line fits the talk window at size 21 in the
// proportional face: 420 pixels, about 40 letters. A sentence that fits stays
// on one line; longer ones break where a reader pauses.
#include "script/builtin_script.h"

// One row per message line of the Japanese script, in its order, under the
// label of the event it belongs to.
const char* const builtInScriptMessagesEnglish[] = {
    // スライム離脱
    ">スライム >Whoa! I didn't even get to do a thing... >Rats! That's so frustrating!",
    // 弾力マグマ離脱
    ">弾力マグマ >Ngh... so I'm beaten, huh. >But I ain't goin' down for nothin'! >One last blast, comin' up!",
    // フレイム離脱
    ">フレイム >Curses... that one such as I should fall. >Think not my flames so easily quenched!",
    // エンゼルアイ離脱A
    ">エンゼルアイ >I'm sorry... I... can't go on...",
    // エンゼルアイ離脱B
    ">エンゼルアイ >I'm so sorry... this is as far as I can go. >Please... the rest is up to you...",
    ">スライム >Yay, I'm all better! >Okay, time to charge in again!",
    ">弾力マグマ >Heh, a second shot, huh? >Owe ya one! >This time I'm goin' all out!",
    ">フレイム >Heh. A chance to clear my name, then. >This time my flames shall consume it!",
    ">冷凍プリン >Thanks. You kept me from melting. >I won't waste the life you gave me.",
    ">結晶魔族 >...",
    // 冷凍プリン離脱A
    ">冷凍プリン >With the last of my strength, >I'll freeze this thing solid. >That should keep it still for a while.",
    // 冷凍プリン離脱B
    ">冷凍プリン >At least let me freeze it...",
    ">冷凍プリン >...No good. It's burning. It won't freeze. >Who set this thing on fire, anyway?",
    // 結晶魔族離脱
    ">結晶魔族 >...",
    // 弾力マグマの木消し
    ">弾力マグマ >What's a tree doin' here? >It's in my way! >Guess I'll just burn it down!",
    // フレイムの木消し
    ">フレイム >Hmph. A mere tree would bar my path? >No twig can hold back my heat. >Crumble to ash!",
    // スライムがランクアップ
    ">スライム >Huh? What a funny-looking statue!",
    ">スライム >Whoa, whoa! My body feels all weird!",
    ">結晶魔族 >...",
    // 弾力マグマがランクアップ
    ">弾力マグマ >Hm? What's this statue doin' here?",
    ">弾力マグマ >Whoa... power's pourin' into me!",
    ">結晶魔族 >...",
    // 冷凍プリンがランクアップ
    ">冷凍プリン >This statue... could it be >one of us slime folk?",
    ">冷凍プリン >Oh? Power is welling up in me...",
    ">結晶魔族 >...",
    // エンゼルアイと石像
    ">エンゼルアイ >What could this statue be...? >I feel some strange power in it.",
    // フレイムと石像
    ">フレイム >Hmph. A curious statue, this.",
    // オープニング
    ">冷凍プリン >Good grief. We're totally cornered.",
    ">弾力マグマ >Who'd have thought this was >a monster's den!",
    ">フレイム >Hmph. The odds are against us. >Escape will not come easily.",
    ">エンゼルアイ >Wh-what do we do...?",
    ">スライム >Isn't it obvious? >We charge right in!",
    ">弾力マグマ >That's crazy talk... >But I guess there's no other way.",
    ">冷凍プリン >So who charges in first? >I could go, if you like.",
    ">フレイム >Nay, I shall lead the charge. >Outmatched or not, I shall land a blow!",
    ">エンゼルアイ >Um, everyone... >Do we really have to fight...?",
    ">弾力マグマ >No gettin' out of this one.",
    ">スライム >Angel Eye, don't push yourself! >You don't have to attack! >I'll charge in twice as hard!",
    ">冷凍プリン >...Slime, you seem to be having fun.",
    ">冷凍プリン >Well, I get it. >A strong foe is a bit of a thrill.",
    ">弾力マグマ >For once, we agree. >You don't see a foe like this every day. >I'm all fired up!",
    ">冷凍プリン >Though if I get fired up, I'll melt.",
    ">フレイム >Heh. Stout companions, all. >I feel new strength rising in me.",
    ">スライム >Okay, everyone, let's go! >Let's beat that thing and go home!",
    // エンディング
    ">スライム >Yay! We won! We won! >We beat that great big thing!",
    ">フレイム >Never did I dream so mighty a foe >lurked in so remote a place.",
    ">弾力マグマ >Yeah, ya never know what's out there. >That's why ya always gotta prepare >before headin' out on a long trip.",
    ">エンゼルアイ >Is everyone all right? >Did you all heal up okay...?",
    ">スライム >I'm full of energy already!",
    ">冷凍プリン >Thank you, Angel Eye. >Without you, we'd have been >wiped out by now.",
    ">弾力マグマ >Well, no sense hangin' around. >Let's get home before dark!",
    ">フレイム >Fear not the setting sun. >My flames shall light the way.",
    ">冷凍プリン >Flame, the light is nice and all, >but could you shine it >from a little farther away?",
    ">スライム >Hehe, when we get home, >I'm gonna brag to everyone! >We won big-time!",
};
const int builtInScriptMessageCountEnglish = sizeof builtInScriptMessagesEnglish / sizeof builtInScriptMessagesEnglish[0];
