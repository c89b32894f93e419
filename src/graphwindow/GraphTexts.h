#pragma once

namespace vortan {

// The graph window's own texts.
// The window caption without a project.
inline constexpr char16_t kGraphCaption[] = u"3D-VORTAN";
// Put before the project name in the caption.
inline constexpr char16_t kGraphCaptionPrefix[] = u"3D-VORTAN : ";
// Asked when the window closes with unsaved changes.
inline constexpr char16_t kCloseQuestion[] = u"このまま終了してもよろしいですか";
// The status text while the pointer moves over the graph.
inline constexpr char16_t kHoverHint[] =
    u"視点移動：drag  "
    u"ズーム：ホイール,ピンチ操作  遠近：右drag,二本指スライド　　画面移動：Alt+drag";
// The hint while a curve point is dragged.
inline constexpr char16_t kCurveDragHint[] = u"移動：drag　端点固定：Ctrl+drag";
// The hint while a point or sphere is dragged.
inline constexpr char16_t kPointDragHint[] =
    u"水平移動：drag　上下移動：Shift+drag　"
    u"格子点固定：Ctrl+drag　位置表示：Alt+drag";
inline constexpr char16_t kMenuPointProperty[] = u"点・円のプロパティ";
inline constexpr char16_t kMenuSegmentProperty[] = u"連結図形のプロパティ";
inline constexpr char16_t kMenuCurveProperty[] = u"曲線のプロパティ";
inline constexpr char16_t kMenuSurfaceProperty[] = u"曲面のプロパティ";
inline constexpr char16_t kMenuNewPoint[] = u"点を打つ";
inline constexpr char16_t kMenuConnect[] = u"点を結ぶ";
inline constexpr char16_t kMenuClearAfterimages[] = u"残像消去";
inline constexpr char16_t kMenuOptions[] = u"オプション";
inline constexpr char16_t kMenuCopy[] = u"コピー";
inline constexpr char16_t kMenuPrint[] = u"印刷";

}  // namespace vortan
