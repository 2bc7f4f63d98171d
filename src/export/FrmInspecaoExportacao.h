#pragma once

#include <QDialog>

class QLabel;
class QTreeWidget;
struct InspecaoArquivo;

// Shows an existing ".IMP" file record by record, each field with its
// position, width and value, problems in red, and the counts against the trailer.
class TfrmInspecaoExportacao : public QDialog
{
    Q_OBJECT

public:
    TfrmInspecaoExportacao(const QString& arquivo, const InspecaoArquivo& inspecao, QWidget* parent = nullptr);

private:
    QTreeWidget* tvwRegistros = nullptr;
    QLabel* lblTotais = nullptr;
};
