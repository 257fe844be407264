#pragma once

#include "reports/photo/bitmap.h"

#include <QPixmap>
#include <QWidget>

namespace ardix::ui {

// The photo preview of the report page: the picture centred and scaled, larger
// or smaller, to fit with its proportions kept. It is drawn opaque, so that a
// white sky or a one-colour picture shows as it is.
class PhotoPreview : public QWidget {
    Q_OBJECT
public:
    explicit PhotoPreview(QWidget* parent = nullptr);

    void setPicture(const reports::Bitmap& picture);
    void clear();
    bool hasPicture() const { return !picture_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

} // namespace ardix::ui
