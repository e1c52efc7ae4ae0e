/*
 * Mirrors the platform layer's clipboard store onto the Qt clipboard. The hook set by
 * installDesktopClipboard runs on each set, and mimeDataOfStore reads the metafile, plain text and
 * registered rich-text handles, converting each into MIME data. Each format is handled on its own,
 * and one that is absent is simply not added.
 */
#include "DesktopClipboard.h"

#include "RichTextCopy.h"
#include "compat/clipboard.h"
#include "compat/memory_stream.h"
#include "compat/metafile.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// A block of text up to its NUL, never past the block's end.
QByteArray textOfBlock(HANDLE data) {
    const auto block = static_cast<HGLOBAL>(data);
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    if (bytes == nullptr) {
        return {};
    }
    // qstrnlen bounds the scan by the block's size, so a block without a NUL yields all of its
    // bytes.
    const QByteArray text(bytes, static_cast<qsizetype>(qstrnlen(bytes, GlobalSize(block))));
    GlobalUnlock(block);
    return text;
}

QByteArray bitsOfMetafile(HANDLE data) {
    const auto metafile = static_cast<HENHMETAFILE>(data);
    // The first call, with no buffer, returns the size. A zero size, or a second call that returns
    // a different count, yields an empty array.
    const UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
    QByteArray bits(static_cast<qsizetype>(size), '\0');
    if (size == 0 ||
        GetEnhMetaFileBits(metafile, size, reinterpret_cast<BYTE*>(bits.data())) != size) {
        return {};
    }
    return bits;
}

// What the store holds now, as the desktop's formats. Runs with the store's clipboard open.
QMimeData* mimeDataOfStore() {
    auto* mime = new QMimeData;
    if (HANDLE metafile = GetClipboardData(CF_ENHMETAFILE)) {
        const QByteArray bits = bitsOfMetafile(metafile);
        mime->setData(QStringLiteral("image/emf"), bits);
        mime->setData(QStringLiteral("image/x-emf"), bits);
    }
    if (HANDLE text = GetClipboardData(CF_TEXT)) {
        // The text block is read as Latin-1, byte for byte.
        mime->setText(QString::fromLatin1(textOfBlock(text)));
    }
    if (HANDLE rich = GetClipboardData(RegisterClipboardFormatA(kRichTextFormatName))) {
        const QByteArray document = textOfBlock(rich);
        mime->setData(QStringLiteral("text/rtf"), document);
        mime->setData(QStringLiteral("text/richtext"), document);
    }
    return mime;
}

} // namespace

void installDesktopClipboard() {
    // The format and handle arguments are ignored, and the whole store is read again each time.
    // QClipboard takes ownership of the new QMimeData.
    compat::SetClipboardHook(
        [](UINT, HANDLE) { QGuiApplication::clipboard()->setMimeData(mimeDataOfStore()); });
}
