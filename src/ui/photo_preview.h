#pragma once

#include <QPixmap>
#include <QWidget>

namespace ardix::ui {

// The photo preview of the report page: the picture centred and scaled, larger
// or smaller, to fit with its proportions kept. It is drawn transparent: pixels
// of the colour of its lower-left pixel let the page show through.
class PhotoPreview : public QWidget {
    Q_OBJECT
public:
    explicit PhotoPreview(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    void clear();
    bool hasPicture() const { return !picture_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_; // masked by its transparent colour
};

} // namespace ardix::ui
