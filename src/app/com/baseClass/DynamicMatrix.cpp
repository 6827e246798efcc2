/*
 * Stores a matrix as rows of cells and does bounds-checked access, products, scaling and sums on
 * it. Everything rests on the stored size matching the cells, so Multiply updates the width or
 * height together with the storage. Operations that cannot be done return false before any cell is
 * touched.
 */
#include "com/baseClass/DynamicMatrix.hpp"

DynamicMatrix::DynamicMatrix(int width, int height) : m_width(width), m_height(height) {
  // One side of 0 or less is enough to leave the matrix without cells, although both sizes are
  // kept as given.
  if (width > 0 && height > 0)
    m_matrix.assign(static_cast<std::size_t>(height), std::vector<double>(static_cast<std::size_t>(width), 0.0));
}

bool DynamicMatrix::contains(int row, int col) const {
  return !IsMissing() && row >= 0 && col >= 0 && row < m_height && col < m_width;
}

double DynamicMatrix::GetValue(int row, int col) const {
  return contains(row, col) ? m_matrix[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] : 0.0;
}

void DynamicMatrix::SetValue(int row, int col, double value) {
  if (contains(row, col)) m_matrix[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = value;
}

void DynamicMatrix::LoadIdentity() {
  // On a matrix that is not square, ones stand on the main diagonal and the surplus rows or
  // columns are zero.
  for (int r = 0; r < m_height && !IsMissing(); ++r)
    for (int c = 0; c < m_width; ++c) SetValue(r, c, r == c ? 1.0 : 0.0);
}

void DynamicMatrix::LoadZeros() {
  for (auto& row : m_matrix)
    for (double& cell : row) cell = 0.0;
}

// The caller must have checked that a's width equals b's height. The result goes into new storage,
// so a matrix can be multiplied by itself.
std::vector<std::vector<double>> DynamicMatrix::product(const DynamicMatrix& a, const DynamicMatrix& b) {
  std::vector<std::vector<double>> out(static_cast<std::size_t>(a.m_height),
                                       std::vector<double>(static_cast<std::size_t>(b.m_width), 0.0));
  for (int r = 0; r < a.m_height; ++r)
    for (int c = 0; c < b.m_width; ++c) {
      double sum = 0;
      for (int i = 0; i < a.m_width; ++i) sum += a.GetValue(r, i) * b.GetValue(i, c);
      out[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = sum;
    }
  return out;
}

bool DynamicMatrix::Multiply(const DynamicMatrix& inMatrix, int order) {
  if (IsMissing() || inMatrix.IsMissing()) return false;
  if (order == MATRIX_ORDER_APPEND) {
    // With 2 rows of 3 cells here, the other matrix needs 3 rows; if those have 4 cells, the
    // result is 2 rows of 4 and only the width changes.
    if (m_width != inMatrix.m_height) return false;
    m_matrix = product(*this, inMatrix);
    m_width = inMatrix.m_width;
  } else {
    // The mirrored case: the other matrix stands on the left, so its width must match this height
    // and only the height changes.
    if (m_height != inMatrix.m_width) return false;
    m_matrix = product(inMatrix, *this);
    m_height = inMatrix.m_height;
  }
  return true;
}

bool DynamicMatrix::MultiplyNumber(double value) {
  if (IsMissing()) return false;
  for (auto& row : m_matrix)
    for (double& cell : row) cell *= value;
  return true;
}

bool DynamicMatrix::Add(const DynamicMatrix& inMatrix) {
  if (IsMissing() || inMatrix.IsMissing()) return false;
  if (m_width != inMatrix.m_width || m_height != inMatrix.m_height) return false;
  for (int r = 0; r < m_height; ++r)
    for (int c = 0; c < m_width; ++c)
      m_matrix[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] += inMatrix.GetValue(r, c);
  return true;
}
