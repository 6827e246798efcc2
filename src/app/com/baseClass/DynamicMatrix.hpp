#pragma once
// A small dense matrix of reals (rows x columns). A matrix made with a width or height of 0 or
// less is "missing": it holds no cells and refuses every operation.
#include <cstddef>
#include <vector>

class DynamicMatrix {
 public:
  // Sides for Multiply: prepend makes this = other x this, append this = this x other.
  static constexpr int MATRIX_ORDER_PREPEND = 0;
  static constexpr int MATRIX_ORDER_APPEND = 1;

  DynamicMatrix(int width, int height);
  virtual ~DynamicMatrix() = default;
  DynamicMatrix(const DynamicMatrix&) = default;
  DynamicMatrix& operator=(const DynamicMatrix&) = default;

  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  bool IsMissing() const { return m_matrix.empty(); }

  // 0 outside the matrix; SetValue outside it is ignored.
  double GetValue(int row, int col) const;
  void SetValue(int row, int col, double value);

  void LoadIdentity();
  void LoadZeros();

  // Replaces this matrix by the product; false (nothing changed) when a matrix is missing or the
  // sizes do not fit.
  bool Multiply(const DynamicMatrix& inMatrix, int order = MATRIX_ORDER_PREPEND);
  bool MultiplyNumber(double value);
  bool Add(const DynamicMatrix& inMatrix);

 protected:
  int m_width;
  int m_height;
  std::vector<std::vector<double>> m_matrix;  // m_height rows of m_width cells, or empty

 private:
  bool contains(int row, int col) const;
  static std::vector<std::vector<double>> product(const DynamicMatrix& a, const DynamicMatrix& b);
};
