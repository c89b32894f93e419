/*
 * Decides which of the parameter rows exist and in what display order. UsedParameters marks each
 * parameter that the document uses; SyncParameterOrders brings the document's row orders and fixed
 * flags in line with those marks; ParameterRowPositions turns the orders into display positions
 * counted from 1. Every array is indexed by parameter id, and index 0 is left unused.
 */
#include "panel/ParameterRowLayout.h"

#include <algorithm>
#include <vector>

#include "panel/LetterMenus.h"

namespace vortan {

// The same test decides which letters the parameter name menu offers.
ParameterFlags UsedParameters(const TDocument& doc) {
    ParameterFlags used{};
    // Index 0 stays false.
    for (int id = 1; id <= kParameterCount; ++id) used[static_cast<std::size_t>(id)] = ParameterInUse(doc, id);
    return used;
}

bool SyncParameterOrders(TDocument& doc, const ParameterFlags& used) {
    bool changed = false;
    for (int id = 1; id <= kParameterCount; ++id) {
        const auto i = static_cast<std::size_t>(id);
        const int before = doc.parameterRows[i].order;
        if (used[i]) {
            TDocument::AppendOrder(doc.parameterRows, id);
        } else {
            TDocument::RemoveOrder(doc.parameterRows, id);
            // An unused parameter is made variable again; this counts as a change only if it was
            // fixed before.
            changed = changed || !doc.Params(id).variable;
            doc.Params(id).variable = true;
        }
        // Comparing the order with its old value counts whatever AppendOrder or RemoveOrder did as
        // a change.
        changed = changed || before != doc.parameterRows[i].order;
    }
    return changed;
}

ParameterPositions ParameterRowPositions(const TDocument& doc, const ParameterFlags& used) {
    std::vector<int> shown;
    for (int id = 1; id <= kParameterCount; ++id) {
        const TRowOrder& row = doc.parameterRows[static_cast<std::size_t>(id)];
        // A row needs to be used, shown and to have an order above 0.
        if (used[static_cast<std::size_t>(id)] && row.shown && row.order > 0) shown.push_back(id);
    }
    const auto order = [&doc](int id) { return doc.parameterRows[static_cast<std::size_t>(id)].order; };
    // The sort is stable, so ids with equal orders keep their id order.
    std::stable_sort(shown.begin(), shown.end(), [&order](int a, int b) { return order(a) < order(b); });
    ParameterPositions positions{};
    for (std::size_t k = 0; k < shown.size(); ++k)
        positions[static_cast<std::size_t>(shown[k])] = static_cast<int>(k) + 1;
    return positions;
}

int ShownRowCount(const ParameterPositions& positions) {
    // The count starts after index 0, which is not a parameter.
    return static_cast<int>(std::count_if(positions.begin() + 1, positions.end(), [](int p) { return p > 0; }));
}

ParameterGroupMetrics ParameterGroupMetrics::ForPresentation(bool presentation) {
    ParameterGroupMetrics m;
    if (presentation) {
        // Presentation mode uses a row height of 43 and a letter width of 60; otherwise the
        // defaults of 26 and 36 stay.
        m.rowHeight = 43;
        m.letterWidth = 60;
    }
    return m;
}

}  // namespace vortan
