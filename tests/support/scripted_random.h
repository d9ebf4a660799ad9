#pragma once
// A RandomSource that answers with the numbers a test gives it, in order, and fails the test
// when asked for more.

#include "core/random/random_source.h"

#include <QList>

#include <gtest/gtest.h>

namespace penwick {

class ScriptedRandom final : public RandomSource {
public:
    QList<double> doubles;
    QList<qsizetype> indices;
    // The count of the last nextIndex call.
    qsizetype lastCount = -1;

    double nextDouble() override
    {
        if (doubles.isEmpty()) {
            ADD_FAILURE() << "an unexpected draw of a number";
            return 0;
        }
        return doubles.takeFirst();
    }

    qsizetype nextIndex(qsizetype count) override
    {
        lastCount = count;
        if (indices.isEmpty()) {
            ADD_FAILURE() << "an unexpected draw of an index";
            return 0;
        }
        return indices.takeFirst();
    }
};

} // namespace penwick
