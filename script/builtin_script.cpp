// The built-in event script of the road map, and storing it line by line.
#include "script/builtin_script.h"

#include <string>

#include "base/language.h"
#include "base/text.h"
#include "script/event_script.h"

// One command or message per line; a separator between events. Speakers keep
// their own voice: スライム says オイラ and rushes in, 弾力マグマ is rough and
// hot (オレ), フレイム proud (我), エンゼルアイ soft and anxious (わたし),
// 冷凍プリン cool and dry (僕), 結晶魔族 says nothing but "……。".
// Typeset as Japanese games are: a full-width space after a ！ or ？ inside a
// line, ellipses in pairs, and a line that trails off ends "……。".
const char* const builtInScriptText = R"script(*スライム離脱
WAIT : 0 : 40
SETFACE : スライム : 右中
>スライム >うわっ、オイラなんにもできなかった……。 >くっそ～、くやしいよ！
SYSTEM : 仲間離脱
SYSTEM : 離脱番号記憶 : 0
----------------------
*弾力マグマ離脱
WAIT : 0 : 40
SETFACE : 弾力マグマ : 右中
>弾力マグマ >ぐうっ……オレの負けか。 >タダじゃ倒れねえ！　最後のひと暴れだ！
SYSTEM : 仲間離脱
SYSTEM : 離脱番号記憶 : 1
SYSTEM : ボス炎上
----------------------
*フレイム離脱
WAIT : 0 : 40
SETFACE : フレイム : 右中
>フレイム >不覚……この我が倒れるとは。 >我が炎、たやすく消せると思うな！
SYSTEM : 仲間離脱
SYSTEM : 離脱番号記憶 : 2
SYSTEM : ボス炎上
----------------------
*エンゼルアイ離脱A
WAIT : 0 : 40
SETFACE : エンゼルアイ : 右中
>エンゼルアイ >ごめんなさい……わたし、もう……。
SYSTEM : 仲間離脱
----------------------
*エンゼルアイ離脱B
WAIT : 0 : 40
SETFACE : エンゼルアイ : 右中
>エンゼルアイ >ごめんなさい……ここまでみたいです。 >あとは、あなたにお願いしますね……。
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
>スライム >やったー、元気ふっかつ！ >よーし、もう一回突っ込むぞー！
ENDIF
IFNUM : LAST_DIE : 1
POS : NPC/弾力マグマ : slime_b
DIR : NPC/弾力マグマ : R
SETFACE : 弾力マグマ : 左外
MOVEFACE : 弾力マグマ : 左中
>弾力マグマ >へっ、仕切り直しか。ありがてえ！ >今度こそ気合い入れてくぜ！
ENDIF
IFNUM : LAST_DIE : 2
POS : NPC/フレイム : flame_a
DIR : NPC/フレイム : R
SETFACE : フレイム : 左外
MOVEFACE : フレイム : 左中
>フレイム >フッ、汚名をそそぐ機会を得たか。 >今度こそ我が炎で焼き尽くしてくれる！
ENDIF
IFNUM : LAST_DIE : 4
POS : NPC/冷凍プリン : slime_c
DIR : NPC/冷凍プリン : L
SETFACE : 冷凍プリン : 左外
MOVEFACE : 冷凍プリン : 左中
>冷凍プリン >おかげで溶けずに済んだよ。ありがとう。 >君がくれたこの命、無駄にはしないさ。
ENDIF
IFNUM : LAST_DIE : 999
POS : NPC/結晶魔族 : slime_e
DIR : NPC/結晶魔族 : D
SETFACE : 結晶魔族 : 左外
MOVEFACE : 結晶魔族 : 左中
>結晶魔族 >……。
ENDIF
----------------------
*冷凍プリン離脱A
WAIT : 0 : 40
SETFACE : 冷凍プリン : 右中
>冷凍プリン >最後の力で、こいつを凍らせておくよ。 >凍りついて、しばらくは動けないはずさ。
SYSTEM : 仲間離脱
SYSTEM : 離脱番号記憶 : 4
SYSTEM : ボス凍結
----------------------
*冷凍プリン離脱B
WAIT : 0 : 40
SETFACE : 冷凍プリン : 右中
>冷凍プリン >せめて、こいつを凍らせて……。
>冷凍プリン >……だめだ、燃えてて凍らないや。 >誰だい、こいつに火をつけたのは。
SYSTEM : 仲間離脱
SYSTEM : 離脱番号記憶 : 4
----------------------
*結晶魔族離脱
WAIT : 0 : 40
SETFACE : 結晶魔族 : 右中
>結晶魔族 >……。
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
>弾力マグマ >なんだ、この木は。邪魔くせえな！ >オレの熱で燃やしちまうか！
SYSTEM : 木消去
----------------------
*フレイムの木消し
SETFACE : フレイム : 右中
>フレイム >フン、木ごときが我が道を阻むか。 >かような小枝で、我が熱は止められぬ。 >灰になるがいい！
SYSTEM : 木消去
----------------------
*スライムがランクアップ
SETFACE : スライム : 右中
>スライム >あれ？　へんてこな石像があるぞ。
>スライム >わわっ、体がなんだかヘンだよ！？
EFFECT : 画面白
DELFACE : スライム
SETFACE : 結晶魔族 : 右中
SYSTEM : ランクアップ : 0
SYSTEM : 石像消去
WAIT : 1 : 0
EFFECT : 画面通常色
>結晶魔族 >……。
----------------------
*弾力マグマがランクアップ
SETFACE : 弾力マグマ : 右中
>弾力マグマ >ん？　なんだぁ、この石像は。
>弾力マグマ >うおっ、力が流れ込んでくるぜ……！
EFFECT : 画面白
DELFACE : 弾力マグマ
SETFACE : 結晶魔族 : 右中
SYSTEM : ランクアップ : 1
SYSTEM : 石像消去
WAIT : 1 : 0
EFFECT : 画面通常色
>結晶魔族 >……。
----------------------
*冷凍プリンがランクアップ
SETFACE : 冷凍プリン : 右中
>冷凍プリン >この石像……スライム族の誰かかな？
>冷凍プリン >おや、力があふれてくる……。
EFFECT : 画面白
DELFACE : 冷凍プリン
SETFACE : 結晶魔族 : 右中
SYSTEM : ランクアップ : 4
SYSTEM : 石像消去
WAIT : 1 : 0
EFFECT : 画面通常色
>結晶魔族 >……。
----------------------
*エンゼルアイと石像
SETFACE : エンゼルアイ : 右中
>エンゼルアイ >この石像、いったい何でしょう……。 >なんだか不思議な力を感じます。
----------------------
*フレイムと石像
SETFACE : フレイム : 右中
>フレイム >フン、妙な石像があるものだな。
----------------------
*オープニング
SETFACE : スライム : 右中
SETFACE : 冷凍プリン : 右中サブ
SETFACE : エンゼルアイ : 右中サブB
SETFACE : 弾力マグマ : 左中
SETFACE : フレイム : 左中サブ
>冷凍プリン >やれやれ、すっかり追い詰められたね。
>弾力マグマ >まさか、ここが魔物の巣だったとはな！
>フレイム >フン、分の悪い相手だ。 >逃げ切るのも難しかろう。
>エンゼルアイ >ど、どうしましょう……？
>スライム >そんなの決まってるじゃん！ >突っ込むしかないよ！
>弾力マグマ >無茶苦茶言いやがる……。 >だが、他に手はねえか。
>冷凍プリン >で、誰が先に突っ込む？ >なんなら僕が行こうか。
>フレイム >いや、先陣は我が務めよう。 >格上とて、一矢報いてくれようぞ！
>エンゼルアイ >あの、みなさん……。 >本当に、戦うしかないんでしょうか……？
>弾力マグマ >こればっかりは避けられねえ。
>スライム >エンゼルアイは無理しなくていいよ！ >攻撃なんてしなくて平気！ >そのぶん、オイラが突っ込むからさ！
>冷凍プリン >……スライム、なんだか楽しそうだね。
>冷凍プリン >まあ、気持ちはわかるよ。 >強い相手って、少しワクワクするものさ。
>弾力マグマ >今日ばかりは気が合うじゃねえか。 >これほどの強敵、そうはいねえ。 >オレも燃えてきたぜ！
>冷凍プリン >僕は熱くなったら溶けちゃうけどさ。
>フレイム >フッ、頼もしい仲間たちよ。 >我にも新たな力が湧いてきたぞ。
>スライム >よーし、みんな行くよー！ >あいつを倒して、村に帰ろう！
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
>スライム >やったー！　勝った、勝ったよ！ >あんなデッカいのに勝っちゃった！
>フレイム >よもや、このような辺境の地に >あれほどの強敵が潜んでいようとはな。
>弾力マグマ >ああ、どこに何が潜んでるかわからねえ。 >だから遠出の前には、 >ちゃんと準備しとかなきゃならねえんだ。
>エンゼルアイ >みなさん、おケガはありませんか？ >傷はちゃんと治っていますか……？
>スライム >オイラはもう元気いっぱいだよ！
>冷凍プリン >エンゼルアイ、ありがとう。 >君がいなかったら、 >今ごろ僕らは全滅してたさ。
>弾力マグマ >さて、長居は無用だ。 >暗くなる前に村へ帰るぞ！
>フレイム >日が沈もうと案ずるな。 >我が炎で道を照らしてやろう。
>冷凍プリン >フレイム、明かりはありがたいけど、 >もう少し離れて照らしてくれるかい？
>スライム >へへっ、村に帰ったら >みんなに自慢しちゃおうっと！ >オイラたち、大勝利だーっ！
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

// Copies builtInScriptText line by line and, for English, swaps each line starting with '>' for
// the next row of builtInScriptMessagesEnglish. Rows are matched by order alone: the message in
// スライム離脱 takes row 0, the one in 弾力マグマ離脱 row 1. Adding, removing or moving a message line
// therefore needs the same change in the English rows, or every later message is paired with the
// wrong text. Commands, separators and the event names after '*' stay Japanese in both languages.
std::string builtInScriptFor(GameLanguage language)
{
    std::string text;
    // Moves on only when a message is replaced, so commands and separators in between do not use
    // up rows.
    int message = 0;  // the next English row
    const char* line = builtInScriptText;
    while (true) {
        // `end` stops at the newline or at the final NUL, so [line, end) is the line without its
        // newline.
        const char* end = line;
        while (*end != '\0' && *end != '\n') end++;
        // Reading *line is valid for an empty line too, as it is then the newline or the NUL. When
        // the English rows run out, the remaining messages stay Japanese. A replaced line is
        // dropped whole, '>' and speaker included, so the row has to supply those itself.
        if (language == languageEnglish && *line == '>' && message < builtInScriptMessageCountEnglish)
            text += builtInScriptMessagesEnglish[message++];
        else
            text.append(line, end);
        // Returns before a newline is added, so the result ends as the source does, right after
        // its last command. The line count also stays the same as long as no English row contains
        // a newline.
        if (*end == '\0') return text;
        text += '\n';
        // If the source ended in a newline, this would point at the NUL, and the next pass would
        // add one empty line and return.
        line = end + 1;
    }
}

// Reads gameLanguage at the time of the call, so lines already stored do not follow a later change
// of language. Nothing is cleared here: the lines are simply handed to addScriptLine() in order.
void loadBuiltInScript()
{
    // Kept in a local for the whole loop, which works with offsets into it.
    const std::string text = builtInScriptFor(gameLanguage);
    size_t begin = 0;
    while (true) {
        // In UTF-8 the first line, *スライム離脱, is 1 + 6 × 3 = 19 bytes. Its newline is found at 19,
        // bytes 0 to 18 are stored and the next line begins at 20. A newline byte is never part of
        // a longer UTF-8 character, so the search cannot split one.
        const size_t end = text.find('\n', begin);
        // Each line is converted on its own after splitting. The substring is a temporary that
        // ends with this statement, so nothing may keep a pointer to its text. On the last line
        // npos takes everything that is left.
        addScriptLine(sjis(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin).c_str()).c_str());
        // Tested after storing, because the last line has no newline behind it and would otherwise
        // be lost.
        if (end == std::string::npos) return;
        begin = end + 1;
    }
}
