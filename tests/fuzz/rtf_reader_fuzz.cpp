// libFuzzer target for the RTF reader: any bytes must read without fault; what the reader got
// must write and read back to the same text, and pass through a QTextDocument unchanged in
// text. Built and run by scripts/fuzz_rtf.
#include "rtf/rtf_reader.h"
#include "rtf/rtf_textdocument.h"
#include "rtf/rtf_writer.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  new QGuiApplication(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const tess::rtf::ReadResult first = tess::rtf::readRtf(bytes);
  if (!first.isRtf) return 0;
  const QString text = tess::rtf::plainText(first.document);
  const tess::rtf::ReadResult second = tess::rtf::readRtf(tess::rtf::writeRtf(first.document));
  if (!second.complete || tess::rtf::plainText(second.document) != text) std::abort();

  QTextDocument document;
  tess::rtf::setDocumentContent(document, first.document);
  if (tess::rtf::plainText(tess::rtf::documentContent(document)) != text) std::abort();
  const tess::rtf::ReadResult third = tess::rtf::readRtf(tess::rtf::documentToRtf(document));
  if (tess::rtf::plainText(third.document) != text) std::abort();
  return 0;
}
