/*
 * UTF-16 caption, hint and message constants for the function calculator, and a table that pairs
 * each geometry button's label with the function name it inserts.
 */
#pragma once

// The calculator's captions, hints and messages.
namespace vortan::calc_texts {

inline constexpr char16_t kCalcTitle[] = u"関数電卓";
inline constexpr char16_t kPage1[] = u"関数1";
inline constexpr char16_t kPage2[] = u"関数2";
inline constexpr char16_t kPage3[] = u"関数3";
inline constexpr char16_t kPage4[] = u"関数4";
inline constexpr char16_t kHintCursor[] = u"カーソル移動";
inline constexpr char16_t kHintBackspace[] = u"１文字後退";
inline constexpr char16_t kHintDelete[] = u"１文字削除";
inline constexpr char16_t kHintEquals[] = u"式を計算して値を求める";
inline constexpr char16_t kHintSend[] = u"終了する";
// The send button has two captions, kSendDefine and kSendClose, which share one hint.
inline constexpr char16_t kSendDefine[] = u"定義終了";
inline constexpr char16_t kSendClose[] = u"閉じる";
inline constexpr char16_t kHintNaturalLog[] = u"自然対数";
inline constexpr char16_t kHintCommonLog[] = u"常用対数";
inline constexpr char16_t kInterruptQuestion[] = u"入力を中断します";
// Each function hint gives the argument order and, for Sum and Product, an example call.
inline constexpr char16_t kHintSum[] = u"Σ：Sum（変数，初値，終値，式） ，例：Sum(k,1,n,k^2)";
inline constexpr char16_t kHintIntgr[] = u"∫：Intgr（変数，下限，上限，式） ただし上下限は定数";
inline constexpr char16_t kHintProduct[] = u"Π：Product（変数，初値，終値，式） ，例：Product(k,1,n,k^2)";
inline constexpr char16_t kHintPath[] = u"ｘｙ平面上の点列を通るn次関数：path(x,P1,P2,...,Pn)";
inline constexpr char16_t kHintSol[] = u"4次以下の方程式の解： sol(xの方程式, 番号) , 例：sol(x^2=4,1)=-2,sol(x^2=4,2)=2";
inline constexpr char16_t kHintRnd[] = u"乱数：rnd(1)=0と1の間の実数乱数，rnd(n)=0～n-1の整数乱数";

// Both members point at static string literals, so kGeometryLabels can stay constexpr. label is
// the button caption and name is the function name written into the formula.
struct GeometryLabel {
    const char16_t* label;
    const char16_t* name;
};

// Geometric button labels and the functions they insert.
inline constexpr GeometryLabel kGeometryLabels[] = {
    {u"外心", u"Ccentr"},
    {u"垂長", u"perpLen"},
    {u"内心", u"Icentr"},
    {u"傾斜", u"tilt"},
    {u"垂心", u"Hcentr"},
    {u"重心", u"Gcentr"},
    {u"交点2", u"intr"},
    {u"垂足", u"perpFoot"},
    {u"対称", u"symmetry"},
    {u"回転", u"rot"},
    {u"交点", u"intrP"},
    {u"交線", u"intrL"},
    {u"分点", u"mid"},
    {u"多角形", u"polygon"},
};

}  // namespace vortan::calc_texts
