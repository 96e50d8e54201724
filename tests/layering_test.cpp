// The core (everything outside a ui/ folder) works without a window system:
// no file of it includes a Widgets or PrintSupport header.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(Layering, CoreIncludesNoWidgetsOrPrintSupportHeader) {
  // Widgets and PrintSupport classes, and the modules' own headers.
  const QRegularExpression proibido(QStringLiteral(
      R"(^\s*#\s*include\s*[<"](QtWidgets/|QtPrintSupport/|QWidget|QApplication|QDialog|QMainWindow|)"
      R"(QMessageBox|QLabel|QPushButton|QLineEdit|QComboBox|QTableView|QTreeWidget|QAbstractItemView|)"
      R"(QStyledItemDelegate|QProgressBar|QFileDialog|QPrinter|QPrintDialog|QPrintPreview|QLayout|QBoxLayout|QHBoxLayout|QVBoxLayout|QGridLayout|QSplitter|QMenu|QAction\b))"),
      QRegularExpression::MultilineOption);
  QStringList achados;
  int lidos = 0;
  QDirIterator it(QStringLiteral(TCERJ_SOURCE_DIR "/src"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                  QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString caminho = it.next();
    if (caminho.contains(QLatin1String("/ui/")))
      continue;
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    ++lidos;
    const QString texto = QString::fromUtf8(f.readAll());
    const auto m = proibido.match(texto);
    if (m.hasMatch())
      achados << caminho + QStringLiteral(": ") + m.captured(0).trimmed();
  }
  EXPECT_GT(lidos, 20); // the walk found the sources
  EXPECT_TRUE(achados.isEmpty()) << achados.join(QLatin1Char('\n')).toStdString();
}
