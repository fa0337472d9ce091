// The built-in event script in English: the same events, commands and order
// as the Japanese one; only the words of the message lines differ, and the
// speakers keep their keys. Each keeps their voice: the slime is a cheerful kid
// who rushes in; the bouncy magma is rough and hot; the flame is proud and
// speaks a little like an old knight; the angel eye is soft and anxious; the
// ice pudding is cool and dry; the crystal fiend says only "...". American
// English throughout. A text line fits the talk window at size 21 in the
// proportional face: 420 pixels, about 40 letters. A sentence that fits stays
// on one line; longer ones break where a reader pauses.
#include "script/builtin_script.h"

const char* const builtInScriptTextEnglish = R"script(*スライム離脱
WAIT : 0 : 40
SETFACE : スライム : 右中
>スライム >Whoa! I didn't even get to do a thing... >Rats! That's so frustrating!
SYSTEM : 仲間離脱
SYSTEM : 離脱番号記憶 : 0
----------------------
*弾力マグマ離脱
WAIT : 0 : 40
SETFACE : 弾力マグマ : 右中
>弾力マグマ >Ngh... so I'm beaten, huh. >But I ain't goin' down for nothin'! >One last blast, comin' up!
SYSTEM : 仲間離脱
SYSTEM : 離脱番号記憶 : 1
SYSTEM : ボス炎上
----------------------
*フレイム離脱
WAIT : 0 : 40
SETFACE : フレイム : 右中
>フレイム >Curses... that one such as I should fall. >Think not my flames so easily quenched!
SYSTEM : 仲間離脱
SYSTEM : 離脱番号記憶 : 2
SYSTEM : ボス炎上
----------------------
*エンゼルアイ離脱A
WAIT : 0 : 40
SETFACE : エンゼルアイ : 右中
>エンゼルアイ >I'm sorry... I... can't go on...
SYSTEM : 仲間離脱
----------------------
*エンゼルアイ離脱B
WAIT : 0 : 40
SETFACE : エンゼルアイ : 右中
>エンゼルアイ >I'm so sorry... this is as far as I can go. >Please... the rest is up to you...
SYSTEM : 仲間離脱
DELFACE : エンゼルアイ
PLAYSE : 回復
WAIT : 1 : 0
SYSTEM : 仲間復活
IFNUM : LAST_DIE : 0
POS : NPC/スライム : slime_a
DIR : NPC/スライム : D
SETFACE : スライム : 左外
MOVEFACE : スライム : 左中
>スライム >Yay, I'm all better! >Okay, time to charge in again!
ENDIF
IFNUM : LAST_DIE : 1
POS : NPC/弾力マグマ : slime_b
DIR : NPC/弾力マグマ : R
SETFACE : 弾力マグマ : 左外
MOVEFACE : 弾力マグマ : 左中
>弾力マグマ >Heh, a second shot, huh? >Owe ya one! >This time I'm goin' all out!
ENDIF
IFNUM : LAST_DIE : 2
POS : NPC/フレイム : flame_a
DIR : NPC/フレイム : R
SETFACE : フレイム : 左外
MOVEFACE : フレイム : 左中
>フレイム >Heh. A chance to clear my name, then. >This time my flames shall consume it!
ENDIF
IFNUM : LAST_DIE : 4
POS : NPC/冷凍プリン : slime_c
DIR : NPC/冷凍プリン : L
SETFACE : 冷凍プリン : 左外
MOVEFACE : 冷凍プリン : 左中
>冷凍プリン >Thanks. You kept me from melting. >I won't waste the life you gave me.
ENDIF
IFNUM : LAST_DIE : 999
POS : NPC/結晶魔族 : slime_e
DIR : NPC/結晶魔族 : D
SETFACE : 結晶魔族 : 左外
MOVEFACE : 結晶魔族 : 左中
>結晶魔族 >...
ENDIF
----------------------
*冷凍プリン離脱A
WAIT : 0 : 40
SETFACE : 冷凍プリン : 右中
>冷凍プリン >With the last of my strength, >I'll freeze this thing solid. >That should keep it still for a while.
SYSTEM : 仲間離脱
SYSTEM : 離脱番号記憶 : 4
SYSTEM : ボス凍結
----------------------
*冷凍プリン離脱B
WAIT : 0 : 40
SETFACE : 冷凍プリン : 右中
>冷凍プリン >At least let me freeze it...
>冷凍プリン >...No good. It's burning. It won't freeze. >Who set this thing on fire, anyway?
SYSTEM : 仲間離脱
SYSTEM : 離脱番号記憶 : 4
----------------------
*結晶魔族離脱
WAIT : 0 : 40
SETFACE : 結晶魔族 : 右中
>結晶魔族 >...
PLAYSE : 魔法
EFFECT : 光パーティクル
WAIT : 1 : 30
PLAYSE : 結晶魔族
EFFECT : 結晶魔族パーティクル
SYSTEM : 離脱番号記憶 : 999
SYSTEM : 仲間離脱
----------------------
*弾力マグマの木消し
SETFACE : 弾力マグマ : 右中
>弾力マグマ >What's a tree doin' here? >It's in my way! >Guess I'll just burn it down!
SYSTEM : 木消去
----------------------
*フレイムの木消し
SETFACE : フレイム : 右中
>フレイム >Hmph. A mere tree would bar my path? >No twig can hold back my heat. >Crumble to ash!
SYSTEM : 木消去
----------------------
*スライムがランクアップ
SETFACE : スライム : 右中
>スライム >Huh? What a funny-looking statue!
>スライム >Whoa, whoa! My body feels all weird!
EFFECT : 画面白
DELFACE : スライム
SETFACE : 結晶魔族 : 右中
SYSTEM : ランクアップ : 0
SYSTEM : 石像消去
WAIT : 1 : 0
EFFECT : 画面通常色
>結晶魔族 >...
----------------------
*弾力マグマがランクアップ
SETFACE : 弾力マグマ : 右中
>弾力マグマ >Hm? What's this statue doin' here?
>弾力マグマ >Whoa... power's pourin' into me!
EFFECT : 画面白
DELFACE : 弾力マグマ
SETFACE : 結晶魔族 : 右中
SYSTEM : ランクアップ : 1
SYSTEM : 石像消去
WAIT : 1 : 0
EFFECT : 画面通常色
>結晶魔族 >...
----------------------
*冷凍プリンがランクアップ
SETFACE : 冷凍プリン : 右中
>冷凍プリン >This statue... could it be >one of us slime folk?
>冷凍プリン >Oh? Power is welling up in me...
EFFECT : 画面白
DELFACE : 冷凍プリン
SETFACE : 結晶魔族 : 右中
SYSTEM : ランクアップ : 4
SYSTEM : 石像消去
WAIT : 1 : 0
EFFECT : 画面通常色
>結晶魔族 >...
----------------------
*エンゼルアイと石像
SETFACE : エンゼルアイ : 右中
>エンゼルアイ >What could this statue be...? >I feel some strange power in it.
----------------------
*フレイムと石像
SETFACE : フレイム : 右中
>フレイム >Hmph. A curious statue, this.
----------------------
*オープニング
SETFACE : スライム : 右中
SETFACE : 冷凍プリン : 右中サブ
SETFACE : エンゼルアイ : 右中サブB
SETFACE : 弾力マグマ : 左中
SETFACE : フレイム : 左中サブ
>冷凍プリン >Good grief. We're totally cornered.
>弾力マグマ >Who'd have thought this was >a monster's den!
>フレイム >Hmph. The odds are against us. >Escape will not come easily.
>エンゼルアイ >Wh-what do we do...?
>スライム >Isn't it obvious? >We charge right in!
>弾力マグマ >That's crazy talk... >But I guess there's no other way.
>冷凍プリン >So who charges in first? >I could go, if you like.
>フレイム >Nay, I shall lead the charge. >Outmatched or not, I shall land a blow!
>エンゼルアイ >Um, everyone... >Do we really have to fight...?
>弾力マグマ >No gettin' out of this one.
>スライム >Angel Eye, don't push yourself! >You don't have to attack! >I'll charge in twice as hard!
>冷凍プリン >...Slime, you seem to be having fun.
>冷凍プリン >Well, I get it. >A strong foe is a bit of a thrill.
>弾力マグマ >For once, we agree. >You don't see a foe like this every day. >I'm all fired up!
>冷凍プリン >Though if I get fired up, I'll melt.
>フレイム >Heh. Stout companions, all. >I feel new strength rising in me.
>スライム >Okay, everyone, let's go! >Let's beat that thing and go home!
PLAYBGM : バトル
----------------------
*オープニングB
PLAYBGM : バトル
----------------------
*エンディング
RESETNPC
PLAYBGM : 停止
PLAYSE : 勝利
IMGSET : text_win_1 : 170 : 200
WAIT : 0 : 20
IMGSET : text_win_2 : 270 : 200
WAIT : 0 : 20
IMGSET : text_win_3 : 370 : 200
WAIT : 0 : 20
IMGSET : text_win_4 : 470 : 200
WAIT : 1 : 20
IMGMOVE : text_win_1 : 170 : -100 : 25
IMGMOVE : text_win_2 : 270 : 580 : 25
IMGMOVE : text_win_3 : 370 : -100 : 25
IMGMOVE : text_win_4 : 470 : 580 : 25
WAIT : 0 : 35
IMGDEL : text_win_1
IMGDEL : text_win_2
IMGDEL : text_win_3
IMGDEL : text_win_4
PLAYBGM : エンディング
SETFACE : スライム : 右中
SETFACE : 冷凍プリン : 右中サブ
SETFACE : エンゼルアイ : 右中サブB
SETFACE : 弾力マグマ : 左中
SETFACE : フレイム : 左中サブ
>スライム >Yay! We won! We won! >We beat that great big thing!
>フレイム >Never did I dream so mighty a foe >lurked in so remote a place.
>弾力マグマ >Yeah, ya never know what's out there. >That's why ya always gotta prepare >before headin' out on a long trip.
>エンゼルアイ >Is everyone all right? >Did you all heal up okay...?
>スライム >I'm full of energy already!
>冷凍プリン >Thank you, Angel Eye. >Without you, we'd have been >wiped out by now.
>弾力マグマ >Well, no sense hangin' around. >Let's get home before dark!
>フレイム >Fear not the setting sun. >My flames shall light the way.
>冷凍プリン >Flame, the light is nice and all, >but could you shine it >from a little farther away?
>スライム >Hehe, when we get home, >I'm gonna brag to everyone! >We won big-time!
DELFACE : ALL
SYSTEM : BGMフェードアウト
EFFECT : エンディング
IMGSET : text_end : -200 : -100
WAIT : 0 : 30
IMGMOVE : text_end : 320 : 240 : 25
WAIT : 2 : 10
IMGMOVE : text_end : 840 : 580 : 25
WAIT : 0 : 30
IMGDEL : text_end
WAIT : 1 : 0
SYSTEM : タイトル画面)script";
