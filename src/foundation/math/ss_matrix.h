#pragma once

#include "platform/base/math.h"

namespace vyr {

/// Forms of the product `m1` x `m2`. A result that is passed in must be neither of the factors.
class SSMatrix {
public:
    static Matrix4x4 Mul_v1_naive(Matrix4x4 m1, Matrix4x4 m2);
    static Matrix4x4 Mul_v2_naive_expanded(Matrix4x4 m1, Matrix4x4 m2);
    static void Mul_v3_ref(Matrix4x4& result, const Matrix4x4& m1, const Matrix4x4& m2);
    /// For affine transforms: the bottom row is 0, 0, 0, 1 whatever the factors.
    static void Mul_v4_for_3d_trans(Matrix4x4& result, const Matrix4x4& m1, const Matrix4x4& m2);
};

}  // namespace vyr
