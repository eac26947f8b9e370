// SPDX-License-Identifier: MIT
#include "form1statemodel.h"

#include <QLatin1String>

#include <map>

namespace {

using Action = Form1StateModel::Action;

// Predicts the window's buttons and label by walking a fixed table of states. apply() follows the
// table's transitions and keeps the label and known values beside them; expected() joins both into
// one string to compare with the window. After a Fill the values are unknown, so seeValues() has
// to come before the next Search.
struct StateRow
{
    const char *buttons; // BitBtn2, BitBtn3, BitBtn4
    bool answerShown;
    bool zeros;
    std::map<Action, int> next; // an action missing here hits a disabled button
};

const std::map<int, StateRow> &stateTable()
{
    using enum Action;
    // Filling keeps the label, so state 8, with an answer shown, leads to 3, while 6 and 7 lead to
    // 2. One walk: 1 Fill 2, Search 4, Reset 7, Fill 2.
    static const std::map<int, StateRow> table = {
        {1, {"0 1 0", false, true, {{Fill, 2}}}},
        {2, {"1 0 1", false, false, {{Search, 4}, {BadSearch, 5}, {Reset, 6}}}},
        {3, {"1 0 1", true, false, {{Search, 4}, {BadSearch, 4}, {Reset, 6}}}},
        {4, {"0 0 1", true, false, {{Reset, 7}}}},
        {5, {"0 0 1", false, false, {{Reset, 7}}}},
        {6, {"1 1 1", false, true, {{Search, 8}, {BadSearch, 7}, {Fill, 2}, {Reset, 6}}}},
        {7, {"0 1 1", false, true, {{Fill, 2}, {Reset, 7}}}},
        {8, {"0 1 1", true, true, {{Fill, 3}, {Reset, 7}}}},
    };
    return table;
}

const StateRow &Row(int state)
{
    // Every target in the table is itself a key, so at() finds a row for each state reached.
    return stateTable().at(state);
}

} // namespace

bool Form1StateModel::acts(Action action) const
{
    return Row(m_state).next.contains(action);
}

void Form1StateModel::apply(Action action, std::int64_t searched)
{
    if (!acts(action)) {
        return;
    }
    // The state moves first; the switch below updates only what the table does not hold.
    m_state = Row(m_state).next.at(action);
    switch (action) {
    case Action::Fill:
        m_values.clear();
        m_valuesUnknown = true;
        break;
    case Action::Reset:
        m_label = QStringLiteral("???");
        // One zero stands for the whole column, since a search asks only whether a value occurs:
        // after a reset, 0 gives JA and 5 gives NEIN.
        m_values = {QStringLiteral("0")};
        m_valuesUnknown = false;
        break;
    case Action::Search:
        Q_ASSERT(!m_valuesUnknown);
        m_label = m_values.contains(QString::number(searched)) ? QStringLiteral("JA")
                                                               : QStringLiteral("NEIN");
        break;
    // The label stays as it was, so an answer from before the failed search remains shown.
    case Action::BadSearch:
        break;
    }
}

void Form1StateModel::seeValues(const QStringList &valueColumn)
{
    m_values = valueColumn;
    m_valuesUnknown = false;
}

bool Form1StateModel::answerShown() const
{
    return Row(m_state).answerShown;
}

bool Form1StateModel::zeros() const
{
    return Row(m_state).zeros;
}

QString Form1StateModel::expected() const
{
    return QLatin1String(Row(m_state).buttons) + u' ' + m_label;
}
