#pragma once

#include <map>

#include "platform/kit/CBitmap.h"

/// The editor's bitmaps by resource id. Views that use one hold references of their own.
class BitmapTable {
public:
    /// Loads the PNG resources, in place of what the table held. A `defaultId` of -1 means the lowest id.
    void build(const int* ids, int count, int defaultId, bool useAlpha);
    void releaseBitmaps() { m_bitmaps.clear(); }

    /// Null for an id that was not listed.
    CBitmap* getBitmap(int id) const;
    CBitmap* getDefaultBitmap() const { return getBitmap(m_nDefaultId); }

private:
    std::map<int, SharedPointer<CBitmap>> m_bitmaps;
    int m_nDefaultId = 0;
};
