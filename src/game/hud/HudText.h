#pragma once
// Small helpers the in-game interface classes share: interface texts and
// sizes of the current language, text styles written as three numbers,
// number buffers and the bounded reads of the ranking cache.

#include <cstdio>

#include "data/DataRecording.h"
#include "data/Lang.h"
#include "ui/Element.h"
#include "ui/GUITools.h"
#include "zx/bitmap_font.h"
#include "zx/math_tools.h"

namespace MyPsVitaGame {
namespace HudText {

// Text n of the current language; "" before the texts exist.
inline const char* text(int id)
{
    Lang* lang = Lang::instance();
    const char* t = lang ? lang->get(id) : nullptr;
    return t ? t : "";
}

inline int size(Lang::SizedText kind)
{
    Lang* lang = Lang::instance();
    return lang ? lang->getSize(kind) : 22;
}

inline Zx::BitmapFont::FontStyle style(unsigned size, unsigned align, unsigned colour)
{
    return Zx::F::fs(size, (Zx::F::Aln)align, (Zx::BitmapFont::FontColor)colour);
}

// A number printed fresh into a buffer of the owner, with "," separators.
template <size_t N>
void number(char (&buffer)[N], const char* format, int value)
{
    snprintf(buffer, N, format, value);
    Zx::MathTools::formatWithCommas(buffer, N < 15 ? (unsigned)N : 15u);
}

// The ranking cache by board id. A board outside the cache (a clock far
// ahead, or before the launch date) counts as not cached: rank 0, no leader.
inline int ownRank(int board)
{
    DataRecording* rec = DataRecording::instance();
    return rec && DataRecording::isCachedBoard(board) ? rec->m_ownRank[board] : 0;
}

inline const DataRecording::KingOfBoard* leader(int board)
{
    DataRecording* rec = DataRecording::instance();
    return rec && DataRecording::isCachedBoard(board) ? &rec->m_kingOfBoard[board] : nullptr;
}

inline void showIf(Element* e, bool visible)
{
    e->show(visible ? 1 : 0);
}

}  // namespace HudText
}  // namespace MyPsVitaGame
