#pragma once

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <string>

// Runs a vector block's tests once per vector target this build has and the
// processor runs (AVX2, SSE4, SSSE3, the plain fallback), not only the best:
//   TEST_P(OnEveryVectorTarget, ...)
//   INSTANTIATE_TEST_SUITE_P(Name, OnEveryVectorTarget, VECTOR_TARGETS);
class OnEveryVectorTarget : public testing::TestWithParam<int64_t> {
protected:
    void SetUp() override { hwy::SetSupportedTargetsForTest(GetParam()); }
    void TearDown() override { hwy::SetSupportedTargetsForTest(0); }
};

inline std::string vectorTargetName(const testing::TestParamInfo<int64_t>& info)
{
    return hwy::TargetName(info.param);
}

#define VECTOR_TARGETS testing::ValuesIn(hwy::SupportedAndGeneratedTargets()), vectorTargetName
