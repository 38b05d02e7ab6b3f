#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>
#include "qz_export.h"
#include "qz_math.h"

// One recorded graphic call with all its arguments.
struct QZ_HOST_API QzGraphicEntry {
    std::string kind;                 // "line", "text", "dim"
    std::vector<double> matrix;       // 16 values, row-major
    std::vector<CQzPoint3D> points;
    std::string text;
    long style = 0;
    std::vector<double> numbers;      // remaining numeric arguments in call order
    double textSize = 0.0;
};

class CGraphicObject;

// Handle to a recorded text; stays valid while further entries are added.
class QZ_HOST_API CGraphicText {
public:
    CGraphicText(CGraphicObject* g, size_t index) : m_graphic(g), m_index(index) {}
    void SetTextSize(double s);

private:
    CGraphicObject* m_graphic;
    size_t m_index;
};

class QZ_HOST_API CGraphicObject {
public:
    void Reset();
    void AddLine(const double m[4][4], const CQzPoint3D& from, const CQzPoint3D& to, long style, double width, long colour);
    CGraphicText AddText(const double m[4][4], const CQzPoint3D& p1, const CQzPoint3D& p2, const CQzPoint3D& p3,
                         const std::string& text, long align, long style);
    void AddDimLinear(const double m[4][4], const CQzPoint3D& p1, const CQzPoint3D& p5, const CQzPoint3D& p2,
                      const CQzPoint3D& q1, const CQzPoint3D& q5, const CQzPoint3D& textPoint, long dir,
                      const std::string& text, long flag, long style);
    const std::vector<QzGraphicEntry>& Entries() const { return m_entries; }

private:
    friend class CGraphicText;
    std::vector<QzGraphicEntry> m_entries;
};

struct QZ_HOST_API QzGenlineRequest {
    std::string key;
    std::string extra;
    // The owner's inset and height features as they were when it asked, so
    // one owner's plinth and cover plate each keep their own.
    std::map<std::string, double> insets;
};

class QZ_HOST_API CGenLines {
public:
    void Reset() { m_requests.clear(); }
    void Add(const std::string& key, const std::string& extra, std::map<std::string, double> insets = {}) {
        m_requests.push_back({key, extra, std::move(insets)});
    }
    const std::vector<QzGenlineRequest>& Requests() const { return m_requests; }

private:
    std::vector<QzGenlineRequest> m_requests;
};

class QZ_HOST_API CPolyline {
public:
    void Clear() { m_vertices.clear(); }
    void AddVertex(const CQzPoint3D& p, long a = 0, bool b = false, long c = 0, void* d = nullptr);
    const std::vector<CQzPoint3D>& Vertices() const { return m_vertices; }

private:
    std::vector<CQzPoint3D> m_vertices;
};

// A print view: its kind (50 = front view) and the graphic it collects.
class QZ_HOST_API CQzExportViewData {
public:
    explicit CQzExportViewData(long kind = 50) : m_kind(kind) {}
    long GetViewKind() const { return m_kind; }
    CGraphicObject* GetGraphicObject() { return &m_graphic; }

private:
    long m_kind;
    CGraphicObject m_graphic;
};
