#pragma once

#include <QLineEdit>

namespace identity {

// A file-name field: single line, no length limit, whole text selected when it gets the focus
// from the keyboard or as the window activates, and a file dropped on it gives its local path.
class TEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TEdit(QWidget* parent = nullptr);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

}  // namespace identity
