#pragma once

#include "platform/datawindow/graph.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace dw {

class DataWindow;
class GraphChart;
struct GraphHit;

// The picture of a graph data window: its graph object drawn from the rows,
// filling the control. The view only shows; the control that owns it decides
// what clicks do.
class GraphView : public QWidget
{
    Q_OBJECT
public:
    explicit GraphView(const DataWindow &dw, QWidget *parent = nullptr);
    ~GraphView() override;

    // The object, its properties or its rows changed.
    void refresh();
    // A value changed: drawn anew once the changes of the moment are done,
    // so that filling many items draws once.
    void refreshLater();
    void setRedraw(bool on);

    GraphChart *chart() const { return chart_; }
    // The graph object shown ("gr_1"); empty when the object has none.
    QString graphName() const { return name_; }
    bool shows(const QString &graph) const;
    // Why the graph could not be drawn from the rows ("" when it could).
    QString error() const { return error_; }

    std::optional<GraphHit> hitAt(const QPoint &viewPos) const;

private:
    const DataWindow &dw_;
    GraphChart *chart_ = nullptr;   // owned by this widget
    QString name_;
    QString error_;
    bool redraw_ = true;
    bool pending_ = false;
    bool scheduled_ = false;
};

} // namespace dw
