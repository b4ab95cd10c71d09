// SPDX-License-Identifier: MIT
// Build tool: writes a square PNG's pixels as raw RGBA bytes, row after row, so that the window
// builds its icon at start-up without an image reader (which would load every image plugin).
// Usage: icon_pixels IN.png OUT.rgba
#include <QFile>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN.png OUT.rgba\n", argv[0]);
        return 2;
    }
    QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull() || image.width() != image.height()) {
        std::fprintf(stderr, "%s: %s: not a square image\n", argv[0], argv[1]);
        return 1;
    }
    image.convertTo(QImage::Format_RGBA8888);  // rows of four bytes a pixel: no padding between them
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) != image.sizeInBytes()) {
        std::fprintf(stderr, "%s: %s: cannot write\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
