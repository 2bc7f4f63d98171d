#pragma once

#include <QWidget>

class QTextBrowser;

// The user's manual, in Portuguese, shipped inside the program.
class TfrmManual final : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmManual(QWidget* parent = nullptr);

    static QString paginaInicial() { return QStringLiteral("qrc:/tuvra/manual/index.html"); }

private:
    QTextBrowser* m_navegador = nullptr;
};
