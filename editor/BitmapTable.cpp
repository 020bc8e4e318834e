/*
 * Loads bitmaps into a map sorted by id and looks them up there; an id listed twice keeps its last
 * bitmap.
 */
#include "editor/BitmapTable.h"

void BitmapTable::build(const int* ids, int count, int defaultId, bool useAlpha) {
    releaseBitmaps();
    for (const int id : std::span(ids, count)) {
        m_bitmaps[id] = makeShared<CBitmap>(id);
        m_bitmaps[id]->setUseAlpha(useAlpha);
    }
    // Sorted keys make begin() the lowest: 130, 128 give 128.
    m_nDefaultId = defaultId == -1 && count > 0 ? m_bitmaps.begin()->first : defaultId;
}

CBitmap* BitmapTable::getBitmap(int id) const {
    const auto found = m_bitmaps.find(id);
    return found != m_bitmaps.end() ? found->second.get() : nullptr;
}
