/*
 * Multiplies 4x4 matrices, by an explicit loop or through the matrix type's own operator; elements
 * are indexed column first.
 */
#include "foundation/math/ss_matrix.h"

namespace vyr {

Matrix4x4 SSMatrix::Mul_v1_naive(Matrix4x4 m1, Matrix4x4 m2) {
    // The loop adds into the elements, so they have to start at zero.
    Matrix4x4 result(0.0f);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            for (int k = 0; k < 4; ++k) result[column][row] += m1[k][row] * m2[column][k];
        }
    }
    return result;
}

Matrix4x4 SSMatrix::Mul_v2_naive_expanded(Matrix4x4 m1, Matrix4x4 m2) {
    return m1 * m2;
}

void SSMatrix::Mul_v3_ref(Matrix4x4& result, const Matrix4x4& m1, const Matrix4x4& m2) {
    result = m1 * m2;
}

void SSMatrix::Mul_v4_for_3d_trans(Matrix4x4& result, const Matrix4x4& m1, const Matrix4x4& m2) {
    result = m1 * m2;
    // The `w` of each column makes up the bottom row.
    result[0].w = result[1].w = result[2].w = 0;
    result[3].w = 1;
}

}  // namespace vyr
