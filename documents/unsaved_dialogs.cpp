/*
 * Builds the two modal questions asked before unsaved reports are lost: one about a single
 * document on close, one listing every unsaved document on exit. Both block in exec and map the
 * button pressed to an answer; leaving either window any other way gives Cancel. When saving is
 * impossible, the save button is left out and Cancel becomes the default, so Enter never discards
 * work.
 */
#include "documents/unsaved_dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace tess {

ReportDocument::CloseAnswer askSaveDocument(QWidget* parent, const QString& caption, bool canSave) {
  QMessageBox box(parent);
  box.setObjectName(QStringLiteral("unsavedPrompt"));
  box.setIcon(QMessageBox::Question);
  box.setWindowTitle(QStringLiteral("Tessarimbolux"));
  box.setText(QStringLiteral("文档“%1”的内容已经修改，是否保存？").arg(caption));
  QPushButton* save = nullptr;
  if (canSave) {
    save = box.addButton(QStringLiteral("保存(&S)"), QMessageBox::AcceptRole);
    save->setObjectName(QStringLiteral("saveButton"));
  }
  QPushButton* discard = box.addButton(QStringLiteral("不保存(&N)"), QMessageBox::DestructiveRole);
  discard->setObjectName(QStringLiteral("discardButton"));
  QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  box.setDefaultButton(save ? save : cancel);
  box.setEscapeButton(cancel);
  box.exec();
  // save is null when canSave is false, so it is tested before comparing. Any outcome that is
  // neither save nor discard, Escape included, counts as Cancel.
  if (save && box.clickedButton() == save) return ReportDocument::CloseAnswer::Save;
  if (box.clickedButton() == discard) return ReportDocument::CloseAnswer::Discard;
  return ReportDocument::CloseAnswer::Cancel;
}

ExitAnswer askSaveOnExit(QWidget* parent, const QStringList& captions, bool canSave) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("unsavedDocumentsDialog"));
  dialog.setWindowTitle(QStringLiteral("退出 Tessarimbolux"));
  auto* label = new QLabel(QStringLiteral("以下%1个文档的修改尚未保存：").arg(captions.size()), &dialog);
  auto* list = new QListWidget(&dialog);
  list->setObjectName(QStringLiteral("unsavedList"));
  list->addItems(captions);
  list->setSelectionMode(QAbstractItemView::NoSelection);
  auto* buttons = new QDialogButtonBox(&dialog);
  // Starts as Cancel because closing by the title bar or Escape rejects the dialog without any
  // button click.
  ExitAnswer answer = ExitAnswer::Cancel;
  const auto add = [&](const QString& text, const char* name, ExitAnswer a, QDialogButtonBox::ButtonRole role) {
    QPushButton* b = buttons->addButton(text, role);
    b->setObjectName(QString::fromLatin1(name));
    // Each button stores its answer through the captured references and ends exec. Both answer and
    // dialog are locals that stay alive while exec blocks, so the references stay valid.
    QObject::connect(b, &QPushButton::clicked, &dialog, [&dialog, &answer, a] {
      answer = a;
      dialog.done(a == ExitAnswer::Cancel ? QDialog::Rejected : QDialog::Accepted);
    });
    return b;
  };
  if (canSave) add(QStringLiteral("全部保存(&S)"), "saveAllButton", ExitAnswer::SaveAll, QDialogButtonBox::AcceptRole)->setDefault(true);
  add(QStringLiteral("全部放弃(&D)"), "discardAllButton", ExitAnswer::DiscardAll, QDialogButtonBox::DestructiveRole);
  QPushButton* cancel = add(QStringLiteral("取消"), "cancelButton", ExitAnswer::Cancel, QDialogButtonBox::RejectRole);
  if (!canSave) cancel->setDefault(true);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(label);
  layout->addWidget(list);
  layout->addWidget(buttons);
  dialog.exec();
  return answer;
}

}  // namespace tess
