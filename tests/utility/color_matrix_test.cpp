#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "com/baseClass/ColorMatrix.hpp"
#include "com/baseClass/DynamicMatrix.hpp"

namespace {

void expectFlat(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << "cell " << i;
}

const std::vector<double> kIdentity = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

TEST(ColorMatrix, StartsAsIdentityAndSaturationOneKeepsIt) {
  ColorMatrix m;
  expectFlat(m.GetFlatArray(), kIdentity);
  m.SetSaturationMatrix(1);
  expectFlat(m.GetFlatArray(), kIdentity);
}

TEST(ColorMatrix, BrightnessContrastAndSaturation) {
  ColorMatrix bright;
  bright.SetBrightnessMatrix(40);
  expectFlat(bright.GetFlatArray(), {1, 0, 0, 0, 40, 0, 1, 0, 0, 40, 0, 0, 1, 0, 40, 0, 0, 0, 1, 0});

  ColorMatrix contrast;
  contrast.SetContrastMatrix(254);  // double contrast: 2 on the diagonal, offset -63.5
  expectFlat(contrast.GetFlatArray(), {2, 0, 0, 0, -63.5, 0, 2, 0, 0, -63.5, 0, 0, 2, 0, -63.5, 0, 0, 0, 1, 0});

  ColorMatrix grey;
  grey.SetSaturationMatrix(0);  // every colour output is the luminance
  const double r = 0.3086, g = 0.6094, b = 0.082;
  expectFlat(grey.GetFlatArray(), {r, g, b, 0, 0, r, g, b, 0, 0, r, g, b, 0, 0, 0, 0, 0, 1, 0});

  ColorMatrix half;
  half.SetSaturationMatrix(0.5);
  EXPECT_NEAR(half.GetValue(0, 0), 0.5 * r + 0.5, 1e-12);
  EXPECT_NEAR(half.GetValue(1, 0), 0.5 * r, 1e-12);
  EXPECT_NEAR(half.GetValue(1, 1), 0.5 * g + 0.5, 1e-12);
  EXPECT_NEAR(half.GetValue(2, 2), 0.5 * b + 0.5, 1e-12);
  EXPECT_NEAR(half.GetValue(0, 4), 0, 1e-12);  // other cells keep their values
}

TEST(ColorMatrix, HueRotation) {
  ColorMatrix m;
  m.SetBrightnessMatrix(10);
  m.SetHueMatrix(0);  // back to identity: the offsets go too
  expectFlat(m.GetFlatArray(), kIdentity);

  m.SetHueMatrix(std::numbers::pi);  // cos -1, sin 0: weights twice minus identity
  expectFlat(m.GetFlatArray(), {-0.574, 1.43, 0.144, 0, 0, 0.426, 0.43, 0.144, 0, 0,
                                0.426, 1.43, -0.856, 0, 0, 0, 0, 0, 1, 0});

  m.SetHueMatrix(std::numbers::pi / 2);  // cos 0, sin 1
  expectFlat(m.GetFlatArray(), {0.0, 0.0, 1.0, 0, 0, 0.356, 0.855, -0.211, 0, 0,
                                -0.574, 1.43, 0.144, 0, 0, 0, 0, 0, 1, 0});
  // each row of a hue rotation sums to 1: greys stay grey
  for (int row = 0; row < 3; ++row)
    EXPECT_NEAR(m.GetValue(row, 0) + m.GetValue(row, 1) + m.GetValue(row, 2), 1.0, 1e-12);
}

TEST(DynamicMatrix, CellsOutsideReadZeroAndMissingMatricesRefuse) {
  DynamicMatrix m(3, 2);  // 3 columns, 2 rows
  EXPECT_EQ(m.GetWidth(), 3);
  EXPECT_EQ(m.GetHeight(), 2);
  m.SetValue(1, 2, 7);
  m.SetValue(2, 0, 9);   // row outside: ignored
  m.SetValue(0, 3, 9);   // column equal to the width: ignored
  EXPECT_EQ(m.GetValue(1, 2), 7);
  EXPECT_EQ(m.GetValue(0, 3), 0);
  EXPECT_EQ(m.GetValue(-1, 0), 0);

  DynamicMatrix missing(0, 4);
  EXPECT_TRUE(missing.IsMissing());
  EXPECT_FALSE(missing.MultiplyNumber(2));
  EXPECT_FALSE(m.Multiply(missing, DynamicMatrix::MATRIX_ORDER_APPEND));
  EXPECT_FALSE(missing.Add(missing));
  missing.LoadIdentity();
  EXPECT_EQ(missing.GetValue(0, 0), 0);
}

TEST(DynamicMatrix, MultiplyInBothOrders) {
  DynamicMatrix a(3, 2);  // [[1 2 3] [4 5 6]]
  DynamicMatrix b(4, 3);  // [[1 0 2 1] [0 1 1 0] [2 1 0 1]]
  const double av[2][3] = {{1, 2, 3}, {4, 5, 6}};
  const double bv[3][4] = {{1, 0, 2, 1}, {0, 1, 1, 0}, {2, 1, 0, 1}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) a.SetValue(r, c, av[r][c]);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) b.SetValue(r, c, bv[r][c]);

  DynamicMatrix prepend = a;
  EXPECT_FALSE(prepend.Multiply(b, DynamicMatrix::MATRIX_ORDER_PREPEND));  // b x a does not fit
  EXPECT_EQ(prepend.GetWidth(), 3);
  EXPECT_EQ(prepend.GetValue(1, 2), 6);

  DynamicMatrix append = a;
  ASSERT_TRUE(append.Multiply(b, DynamicMatrix::MATRIX_ORDER_APPEND));  // a x b
  EXPECT_EQ(append.GetHeight(), 2);
  EXPECT_EQ(append.GetWidth(), 4);
  const double want[2][4] = {{7, 5, 4, 4}, {16, 11, 13, 10}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(append.GetValue(r, c), want[r][c]) << r << "," << c;

  // prepend: this becomes other x this
  DynamicMatrix bp = b;
  ASSERT_TRUE(bp.Multiply(a));  // a x b again, now held by the 3 x 4 one
  EXPECT_EQ(bp.GetHeight(), 2);
  EXPECT_EQ(bp.GetWidth(), 4);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(bp.GetValue(r, c), want[r][c]);

  // order matters for square matrices: brightness then greying differs from the reverse
  ColorMatrix bright, grey;
  bright.SetBrightnessMatrix(10);
  grey.SetSaturationMatrix(0);
  ColorMatrix greyAfter = bright;
  greyAfter.Multiply(grey);  // grey x bright: the offset is greyed too
  EXPECT_NEAR(greyAfter.GetValue(0, 4), 10 * (0.3086 + 0.6094 + 0.082), 1e-12);
  ColorMatrix greyFirst = bright;
  greyFirst.Multiply(grey, DynamicMatrix::MATRIX_ORDER_APPEND);  // bright x grey
  EXPECT_NEAR(greyFirst.GetValue(0, 4), 10, 1e-12);
}

TEST(DynamicMatrix, AddAndScale) {
  DynamicMatrix a(2, 2), b(2, 2), c(3, 2);
  a.LoadIdentity();
  b.SetValue(0, 1, 3);
  ASSERT_TRUE(a.Add(b));
  EXPECT_EQ(a.GetValue(0, 1), 3);
  EXPECT_EQ(a.GetValue(1, 1), 1);
  EXPECT_FALSE(a.Add(c));
  ASSERT_TRUE(a.MultiplyNumber(2));
  EXPECT_EQ(a.GetValue(0, 1), 6);
  EXPECT_EQ(a.GetValue(0, 0), 2);
  a.LoadZeros();
  EXPECT_EQ(a.GetValue(0, 1), 0);
}

}  // namespace
