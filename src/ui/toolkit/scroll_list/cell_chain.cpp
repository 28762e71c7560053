/*
 * Keeps the cells of a list end to end along one axis, with each position being a cell's centre.
 * The first cell is the anchor: EnsureFirstCell puts it at the start of the view, and
 * ReCalCellList derives the others, their pages and the total length from it. Changes of count or
 * size end in that recalculation, which also flags every cell for an update, while PlaceNeighbour
 * moves a single cell.
 */
#include "ui/toolkit/scroll_list/cell_chain.h"

#include "platform/base/number.h"

namespace vyr {

Stretch CellChain::BoundsOf(int index) const {
    const Cell& cell = mCellList[index];
    const float half = Length(cell.size) / 2;
    return {cell.position - half, cell.position + half};
}

std::optional<int> CellChain::Neighbour(int index, int step) const {
    // Adding the count keeps the remainder from going negative: one step back from 0 among 5 cells
    // gives 4.
    if (isCycle) return (index + step + Count()) % Count();
    return Has(index + step) ? std::optional(index + step) : std::nullopt;
}

void CellChain::SetCount(int count, Vector2 cell_size, Vector2 view) {
    const bool was_empty = mCellList.empty();
    mCellList.resize(count, {.size = cell_size});
    // Otherwise the first cell stays where it has been scrolled to.
    if (was_empty) EnsureFirstCell(view);
    ReCalCellList(view);
}

void CellChain::RemoveCell(int index, Vector2 view) {
    mCellList.erase(mCellList.begin() + index);
    if (index == 0) EnsureFirstCell(view);
    ReCalCellList(view);
}

void CellChain::Resize(int index, Vector2 size, Vector2 view) {
    mCellList[index].size = size;
    if (index == 0) EnsureFirstCell(view);
    ReCalCellList(view);
}

void CellChain::EnsureFirstCell(Vector2 view) {
    // A cell 40 long in a view of 200 gets -80, so it starts at -100, the edge of a view centred
    // on 0.
    if (Has(0)) mCellList[0].position = (Length(mCellList[0].size) - Length(view)) / 2;
}

void CellChain::ReCalCellList(Vector2 view) {
    const float start = Has(0) ? BoundsOf(0).start : 0;
    // In floats the errors of a long list would add up to gaps.
    double length = 0;
    for (Cell& cell : mCellList) {
        cell.position = static_cast<float>(start + length + Length(cell.size) / 2);
        // Goes by where the cell starts, as its own length is added afterwards.
        cell.page = ToInt(length / Length(view));
        length += Length(cell.size);
    }
    mTotalLength = static_cast<float>(length);
    ResetAllFlag();
}

void CellChain::ResetAllFlag() {
    for (Cell& cell : mCellList) cell.forceUpdate = true;
}

int CellChain::PlaceNeighbour(int index, int step) {
    // The caller must know that there is a neighbour on that side.
    const int neighbour = *Neighbour(index, step);
    // Centres of touching cells lie half of both lengths apart: 50 for lengths of 40 and 60.
    const float distance = (Length(mCellList[index].size) + Length(mCellList[neighbour].size)) / 2;
    mCellList[neighbour].position = mCellList[index].position + step * distance;
    return neighbour;
}

bool CellChain::JutsOut(int index, int step, Stretch window) const {
    return step > 0 ? BoundsOf(index).end > window.end : BoundsOf(index).start < window.start;
}

}  // namespace vyr
