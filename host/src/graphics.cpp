/*
 * Records drawing requests as plain entries on a graphic object instead of drawing them. A line,
 * text or linear dimension each becomes one QzGraphicEntry holding a kind tag, the flattened
 * matrix, its points, the style and extra numbers. AddText returns a handle by index, so the text
 * size can be set afterwards.
 */
#include "qzhost/qz_graphics.h"

namespace {
// Writes the 16 values row by row. A null matrix gives an empty vector, so an entry without a
// matrix can be told apart.
std::vector<double> Flatten(const double m[4][4]) {
    std::vector<double> v;
    if (!m) return v;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) v.push_back(m[r][c]);
    return v;
}
}  // namespace

void CGraphicText::SetTextSize(double s) {
    // The handle holds an index rather than a pointer to the entry, so it stays usable when the
    // vector grows. After Reset the index is out of range and the call does nothing.
    if (m_graphic && m_index < m_graphic->m_entries.size()) m_graphic->m_entries[m_index].textSize = s;
}

void CGraphicObject::Reset() { m_entries.clear(); }

void CGraphicObject::AddLine(const double m[4][4], const CQzPoint3D& from, const CQzPoint3D& to, long style,
                             double width, long colour) {
    QzGraphicEntry e;
    e.kind = "line";
    e.matrix = Flatten(m);
    e.points = {from, to};
    e.style = style;
    // The colour is stored as a double, in numbers[1] after the width.
    e.numbers = {width, static_cast<double>(colour)};
    m_entries.push_back(std::move(e));
}

CGraphicText CGraphicObject::AddText(const double m[4][4], const CQzPoint3D& p1, const CQzPoint3D& p2,
                                     const CQzPoint3D& p3, const std::string& text, long align, long style) {
    QzGraphicEntry e;
    e.kind = "text";
    e.matrix = Flatten(m);
    e.points = {p1, p2, p3};
    e.text = text;
    e.style = style;
    e.numbers = {static_cast<double>(align)};
    m_entries.push_back(std::move(e));
    // The index of the entry just pushed.
    return CGraphicText(this, m_entries.size() - 1);
}

void CGraphicObject::AddDimLinear(const double m[4][4], const CQzPoint3D& p1, const CQzPoint3D& p5,
                                  const CQzPoint3D& p2, const CQzPoint3D& q1, const CQzPoint3D& q5,
                                  const CQzPoint3D& textPoint, long dir, const std::string& text, long flag,
                                  long style) {
    QzGraphicEntry e;
    e.kind = "dim";
    e.matrix = Flatten(m);
    e.points = {p1, p5, p2, q1, q5, textPoint};
    e.text = text;
    e.style = style;
    e.numbers = {static_cast<double>(dir), static_cast<double>(flag)};
    m_entries.push_back(std::move(e));
}

// Only the point is kept; the other vertex arguments are ignored.
void CPolyline::AddVertex(const CQzPoint3D& p, long, bool, long, void*) { m_vertices.push_back(p); }
