// SPDX-License-Identifier: MIT
#include "xortext.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QVarLengthArray>

const QString ScrambleKey = QStringLiteral("qmzlxwvtrh");

namespace {
// Windows' own code page 936 table, user-defined areas included (private-use
// characters); GB18030 agrees with it on every GB2312 character where it is missing.
const char *codePageName()
{
    static const char *name = [] {
        QStringEncoder probe("windows-936-2000");
        return probe.isValid() ? "windows-936-2000" : "GB18030";
    }();
    return name;
}

struct CharBytes {
    int offset; // into the byte buffer
    int length; // 1 or 2 (anything else is left alone)
};
// The slow road for texts with characters the code page cannot hold: every character on
// its own, and one that cannot be changed and restored is kept as it is.
template <typename KeyCode> QString xorPerCharacter(const QString &text, KeyCode keyCode)
{
    QString r;
    r.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        QStringEncoder enc(codePageName(), QStringConverter::Flag::Stateless);
        QByteArray b = ch.isSurrogate() ? QByteArray() : enc.encode(QStringView(&ch, 1));
        QStringDecoder check(codePageName(), QStringConverter::Flag::Stateless);
        if (enc.hasError() || b.isEmpty() || b.size() > 2 || check.decode(b) != QString(ch)) {
            r += ch;
            continue;
        }
        b[b.size() - 1] = char(uchar(b[b.size() - 1]) ^ keyCode(i));
        QStringDecoder dec(codePageName(), QStringConverter::Flag::Stateless);
        const QString d = dec.decode(b);
        r += (d.size() == 1 && !dec.hasError()) ? d : QString(ch);
    }
    return r;
}
} // namespace

QString XorText(const QString &key, const QString &text)
{
    if (text.isEmpty() || key.isEmpty())
        return text;
    QStringEncoder encoder(codePageName(), QStringConverter::Flag::Stateless);
    QStringDecoder decoder(codePageName(), QStringConverter::Flag::Stateless);

    const QByteArray keyBytes = encoder.encode(key);
    // Encode character by character only when needed: the common case (every character
    // one or two bytes, no surrogates) is done on the whole text at once.
    QByteArray bytes = encoder.encode(text);
    QVarLengthArray<CharBytes, 256> chars;
    chars.reserve(text.size());
    // A character the code page lacks would be encoded as a substitute and lost.
    bool simple = !encoder.hasError() && bytes.size() <= 2 * text.size() && decoder.decode(bytes) == text;
    for (int i = 0, b = 0; simple && i < text.size(); ++i) {
        if (text[i].isSurrogate() || b >= bytes.size()) {
            simple = false;
            break;
        }
        const uchar lead = uchar(bytes[b]);
        const int len = (lead >= 0x81 && lead <= 0xFE) ? 2 : 1;
        if (len == 2 && (b + 1 >= bytes.size() || (uchar(bytes[b + 1]) >= 0x30 && uchar(bytes[b + 1]) <= 0x39))) {
            simple = false; // a four-byte sequence: not a code-page-936 character
            break;
        }
        chars.push_back({b, len});
        b += len;
        if (i == text.size() - 1 && b != bytes.size())
            simple = false;
    }
    auto keyCode = [&](int i) { return uchar(keyBytes[i % keyBytes.size()]); };
    if (!simple)
        return xorPerCharacter(text, keyCode);

    QByteArray out = bytes;
    QVarLengthArray<bool, 256> valid(chars.size());
    bool allValid = true;
    for (int i = 0; i < chars.size(); ++i) {
        const CharBytes &c = chars[i];
        const int at = c.offset + c.length - 1; // single byte, or the trail byte
        out[at] = char(uchar(out[at]) ^ keyCode(i));
        const uchar t = uchar(out[at]);
        // A changed trail byte below 0x40, 0x7F or 0xFF is no code-page-936 character.
        valid[i] = c.length == 1 || !(t < 0x40 || t == 0x7F || t == 0xFF);
        allValid = allValid && valid[i];
    }
    if (allValid) {
        QString r = decoder.decode(out);
        if (!decoder.hasError() && r.size() == text.size())
            return r;
    }
    // Decode runs of valid characters at once; a character whose changed code is no
    // character of the code page stays as it was.
    QString r;
    r.reserve(text.size());
    auto decodeRun = [&](int from, int to) { // characters [from, to)
        if (from >= to)
            return;
        const int start = chars[from].offset;
        const int end = chars[to - 1].offset + chars[to - 1].length;
        QStringDecoder run(codePageName(), QStringConverter::Flag::Stateless);
        const QString d = run.decode(QByteArrayView(out).sliced(start, end - start));
        if (!run.hasError() && d.size() == to - from) {
            r += d;
            return;
        }
        for (int i = from; i < to; ++i) {
            QStringDecoder one(codePageName(), QStringConverter::Flag::Stateless);
            const QString c = one.decode(QByteArrayView(out).sliced(chars[i].offset, chars[i].length));
            r += (c.size() == 1 && !one.hasError()) ? c : QString(text[i]);
        }
    };
    int runStart = 0;
    for (int i = 0; i < chars.size(); ++i) {
        if (valid[i])
            continue;
        decodeRun(runStart, i);
        r += text[i];
        runStart = i + 1;
    }
    decodeRun(runStart, int(chars.size()));
    return r;
}
