#pragma once

#include <QImage>
#include <QtGlobal>

// One block of memory that the many small pictures of one file are carved from, in place of one
// allocation per picture. The block starts on a large memory page and is advised for them: a roof
// file's thousands of pictures come to tens of megabytes that are written once right after they are
// made, and touching that much fresh memory 4 KB at a time costs far more than decoding into it.
//
// The pictures are ordinary pictures to their users. The block is given back once the arena and every
// picture carved from it (with its copies) are gone; a picture that is dropped early keeps its share
// of the block until then. A copy that is written to moves into memory of its own, as always.
class PictureArena {
public:
    // Room for `capacity` bytes of pictures, as BytesFor counts them; no room when the memory cannot
    // be had.
    explicit PictureArena(qint64 capacity);
    ~PictureArena();
    PictureArena(const PictureArena&) = delete;
    PictureArena& operator=(const PictureArena&) = delete;

    // The room a picture of this size takes in the arena.
    static qint64 BytesFor(int width, int height, QImage::Format format);

    // A new picture whose pixels are not yet set, or a null picture where the arena has no room left.
    QImage Picture(int width, int height, QImage::Format format);

private:
    struct Block;
    static void Release(void* block);

    Block* block_ = nullptr;
    qint64 used_ = 0;
};
