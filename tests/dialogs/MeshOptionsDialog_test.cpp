#include "dialogs/MeshOptionsDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>

namespace vortan {
namespace {

// The boxes start from the last choice; a scale left at the picture's default stays
// the exact default, and points are spheres only while their box is ticked.
TEST(MeshOptionsDialog, GivesTheChosenOptions) {
    MeshOptions initial;
    initial.thickness = 2;
    initial.tubeRadius = 0.8;
    MeshOptionsDialog dialog(initial, 100 / 11.2);
    EXPECT_DOUBLE_EQ(dialog.ThicknessBox()->value(), 2);
    EXPECT_FALSE(dialog.PointBox()->isEnabled());
    MeshOptions chosen = dialog.Options();
    EXPECT_EQ(chosen.millimetresPerUnit, 0) << "the default scale";
    EXPECT_DOUBLE_EQ(chosen.tubeRadius, 0.8);
    EXPECT_EQ(chosen.pointRadius, 0);

    dialog.ThicknessBox()->setValue(0);
    dialog.ScaleBox()->setValue(10);
    dialog.PointsCheck()->setChecked(true);
    EXPECT_TRUE(dialog.PointBox()->isEnabled());
    dialog.PointBox()->setValue(1.5);
    chosen = dialog.Options();
    EXPECT_EQ(chosen.thickness, 0);
    EXPECT_DOUBLE_EQ(chosen.millimetresPerUnit, 10);
    EXPECT_DOUBLE_EQ(chosen.pointRadius, 1.5);
    EXPECT_EQ(dialog.ThicknessBox()->text(), QStringLiteral("厚みなし（面のまま）"));
}

}  // namespace
}  // namespace vortan
