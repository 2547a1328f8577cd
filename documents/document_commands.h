#pragma once
// The Edit, Insert and Format commands on one report document. Dialogs are parented to
// `dialogParent`; a cancelled dialog changes nothing.
#include <QColor>
#include <QDateTime>
#include <QString>

#include "documents/selection_format.h"

class QWidget;

namespace tess {

class ReportDocument;

namespace doc {

void cut(ReportDocument& d);
void copy(ReportDocument& d);
void paste(ReportDocument& d);
void clear(ReportDocument& d);
void selectAll(ReportDocument& d);

void insertDate(ReportDocument& d, const QDate& today);  // system long date format
void insertTime(ReportDocument& d, const QTime& now);    // hh:mm:ss, 24-hour clock
void insertPicture(ReportDocument& d, QWidget* dialogParent);
void insertPictureFile(ReportDocument& d, const QString& path);

void chooseFont(ReportDocument& d, QWidget* dialogParent);
void toggleBold(ReportDocument& d);
void toggleItalic(ReportDocument& d);
void toggleUnderline(ReportDocument& d);
void setAlignment(ReportDocument& d, Alignment a);
void chooseTextColor(ReportDocument& d, QWidget* dialogParent);
void chooseForeground(ReportDocument& d, QWidget* dialogParent);
void chooseBackground(ReportDocument& d, QWidget* dialogParent);

void setTextColor(ReportDocument& d, const QColor& c);        // the selection
void setForeground(ReportDocument& d, const QColor& c);       // the whole text, caret to 0
void setFontName(ReportDocument& d, const QString& name);     // the selection
// The selection's size from a size name or a number of points; anything else does nothing.
void setFontSizeText(ReportDocument& d, const QString& sizeText);

}  // namespace doc
}  // namespace tess
