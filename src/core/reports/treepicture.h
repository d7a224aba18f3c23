#pragma once

#include "core/util/result.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;
class QPaintDevice;

namespace Gorvane {

// A tree as a picture that draws any part of itself on demand, so that a chart far larger than
// any bitmap can be shown, saved in bands and printed. Coordinates are the picture's pixels.
class TreePicture
{
public:
    virtual ~TreePicture() = default;

    // The whole drawing, as the tree window shows it.
    virtual QSize size() const = 0;
    // The picture that Save and Print write: the drawing, cut to the size limit of bitmaps.
    virtual QSize pictureSize() const { return size(); }
    // Draws the part AREA of the drawing. The painter maps picture pixels to its device and
    // may scale; with SIMPLIFY, detail too small to see at the painter's scale may be left out.
    virtual void paint(QPainter &painter, const QRect &area, bool simplify = false) const = 0;
    // The register row of the box under POINT, or -1.
    virtual int rowAt(const QPoint &point) const
    {
        Q_UNUSED(point);
        return -1;
    }

    // The picture of pictureSize() as one image, white where nothing is drawn. When an image
    // of that size cannot be had, each side is 300 pixels shorter; a null image when that fails
    // too.
    QImage toImage() const;
    // Draws the picture of pictureSize() into TARGET, stretched.
    void paintPicture(QPainter &painter, const QRect &target) const;
};

// A tree drawn once into an image.
class ImageTreePicture : public TreePicture
{
public:
    explicit ImageTreePicture(QImage image) : m_image(std::move(image)) {}

    QSize size() const override { return m_image.size(); }
    void paint(QPainter &painter, const QRect &area, bool simplify = false) const override;
    const QImage &image() const { return m_image; }

private:
    QImage m_image;
};

// Writes the picture of pictureSize() as a Windows bitmap (24 bits per pixel), drawing it in
// bands of BANDROWS rows (0: about 32 MB each) so that no bitmap of the whole picture is made.
Status SavePictureBmp(const TreePicture &picture, const QString &path, int bandRows = 0);

} // namespace Gorvane
