// The data set's texts in Japanese, the game's own language.

#include "tools/mkdata/Texts.h"

// Fills the Japanese text table once, in a lambda run by the first call, and hands out a reference
// to the same constant object from then on. TextsFor picks between this table and the English one
// by language code, and asking for one does not build the other.
const Texts& JapaneseTexts() {
    static const Texts texts = [] {
        Texts t;
        t.code = "ja";
        t.face = "VL Gothic";
        t.quote = "「";
        t.studio = "タイル遊戯工房";
        t.studioCaption = "TILEGAME  WORKSHOP";
        // The logo is already in the language's own script, so no subtitle is assigned and that
        // field keeps its default, an empty string.
        t.title = "ヌバリエ";
        t.trial = "－体験版－";
        t.tagline = "三毛猫ミケと、月夜の牌勝負";
        t.prologue = {"月のきれいな夜のことでした。",
                      "山のふもとの古い茶屋で、",
                      "あなたは一匹の三毛猫に呼び止められます。",
                      "「そこのお方、ひと勝負していかないかにゃ？」",
                      "「勝てたら、とっておきの宝物をあげるにゃ」",
                      "猫の名はミケ。この辺りでは負け知らずの勝負師です。",
                      "さあ、勝負の始まりです！"};
        t.epilogue = {"「約束どおり、これをあげるにゃ」",
                      "ミケがくれたのは、月の光を閉じこめた小さな鈴。",
                      "「また勝負するにゃ。次は負けないにゃ！」",
                      "鈴の音を聞くたびに、あの夜を思い出すのでした。"};
        t.theEnd = "― おしまい ―";
        t.howTo = {
            {"引いて、捨てる",
             "山をクリックするか、どこでも右クリックすると1枚引きます。それから捨てる牌をクリック"
             "します。"},
            {"アガリ",
             "同じ種類の3枚組が3つでアガリ。「福」は万能牌です。アガリが光ったら押します"
             "（自分で引いた牌でも、ミケの捨てたばかりの牌でも）。"},
            {"ポンとリーチ",
             "ポン：ミケの捨てたばかりの牌をもらい、手の2枚と3枚組にします。リーチ：あと1枚で"
             "アガれるとき、押してから捨てます。アガれば1000点増し。"},
            {"お守りと点数",
             "お守りはこの体験版では光りません。光れば一度だけ使え、以後ミケはあなたの捨て牌で"
             "アガれません。アガリのあと、点数の表はクリックで閉じます。"}};
        t.defeat = "「にゃにゃっ……まいったにゃ！\nあなた、本当に強いにゃ……」";
        t.noticeTitle = "体験版はここまでです";
        t.noticeBody =
            "最後まで遊んでくださって、ありがとうございました。\n"
            "ミケとの勝負はいかがでしたか？\n"
            "また月の夜に、どこかでお会いしましょう。";
        t.noticeHint = "クリックすると終了します";
        t.letsPlay = "勝負！";
        t.dealerHeading = "親決め";
        t.dealerQuestion = "サイコロの目は奇数？\nそれとも偶数？";
        t.reachCall = "リーチ";
        t.ponCall = "ポン";
        t.selfDrawnCall = "ツモ";
        t.discardCall = "ロン";
        t.roundOver = "流局";
        t.roundOverNote = "山が尽きました　この局は引き分けです";
        t.charmGlyph = "守";
        t.blocked = "無効";
        t.dealerBadge = "親";
        t.playerName = "あなた";
        t.opponentName = "ミケ";
        t.drawPrompt = "山をクリック\nでツモ";
        t.greeting = "ミケと勝負するにゃ？\n手加減はしないにゃよ！";
        t.wallLeft = "残り";
        t.surprised = "！";
        t.puzzled = "！？";
        t.buttons = {"お守り", "ポン", "リーチ", "アガリ", "奇数", "偶数"};
        // The position is the role's nameIndex: 6 is three trees and 18 a pair of them, hence 森
        // and 林, written with three trees and two. Swapped entries would put names on the wrong
        // roles.
        t.roles = {"三光",     "日本晴れ", "黄金郷",   "満月",     "満天の星", "百花繚乱", "森",
                   "五穀豊穣", "鍛冶の火", "恵みの森", "月下美人", "星月夜",   "日月明",   "花盛り",
                   "水と火",   "大地",     "大海",     "烈火",     "林"};
        t.selfDrawn = "ツモ";
        t.reach = "リーチ";
        t.basePoints = "基本点";
        t.total = "合計";
        t.tileGlyphs = {"日", "月", "火", "水", "木", "金", "土", "星", "花", "福"};
        return t;
    }();
    return texts;
}

// Matches the code exactly, case included: "EN" or "en-US" gives null, which a caller has to rule
// out before forming the reference Output takes. The pointer leads to a static table, so it is not
// to be deleted.
const Texts* TextsFor(const std::string& code) {
    if (code == "ja")
        return &JapaneseTexts();
    if (code == "en")
        return &EnglishTexts();
    return nullptr;
}
