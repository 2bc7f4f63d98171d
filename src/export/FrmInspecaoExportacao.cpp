/*
 * Builds a read-only dialog from an InspecaoArquivo that inspecionaExportacao has already
 * computed. Each record gets one top-level tree row with a child row for each of its fields,
 * followed by a label with the totals and the problem list, and a single close button. The dialog
 * only displays the result; it neither reads the file nor changes the inspection.
 */
#include "export/FrmInspecaoExportacao.h"

#include "export/InspecaoExportacao.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmInspecaoExportacao::TfrmInspecaoExportacao(const QString& arquivo, const InspecaoArquivo& inspecao, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInspecaoExportacao"));
    // Only the file name goes into the title, not its folder.
    setWindowTitle(QStringLiteral("Inspeção do arquivo ") + QFileInfo(arquivo).fileName());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    tvwRegistros = new QTreeWidget(this);
    tvwRegistros->setObjectName(QStringLiteral("tvwRegistros"));
    tvwRegistros->setHeaderLabels({QStringLiteral("Linha / Campo"), QStringLiteral("Seção"), QStringLiteral("Tipo"),
                                   QStringLiteral("Posição"), QStringLiteral("Largura"), QStringLiteral("Valor"),
                                   QStringLiteral("Problema")});
    tvwRegistros->setAlternatingRowColors(true);
    tvwRegistros->setUniformRowHeights(true);
    const QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QBrush vermelho(QColor(0xB0, 0x00, 0x20));
    // Record rows fill columns 0–2, 4 and 6. Column 4 holds the record's actual length, while
    // field rows put their own width in that column, so a short record shows beside its field
    // widths.
    for (const RegistroInspecionado& r : inspecao.registros) {
        auto* item = new QTreeWidgetItem(tvwRegistros);
        item->setText(0, QStringLiteral("%1 – %2").arg(r.linha).arg(r.descricao.isEmpty() ? QStringLiteral("registro")
                                                                                          : r.descricao));
        item->setText(1, r.secao);
        item->setText(2, r.tipo);
        item->setText(4, QString::number(r.tamanho));
        item->setText(6, r.problemas.join(QStringLiteral("; ")));
        // temProblema is true for a problem of the record itself or of any of its fields, so a
        // record with one bad field turns red as a whole, across all seven columns.
        if (r.temProblema()) {
            for (int c = 0; c < 7; ++c)
                item->setForeground(c, vermelho);
        }
        for (const CampoInspecionado& c : r.campos) {
            auto* campo = new QTreeWidgetItem(item);
            campo->setText(0, c.nome);
            campo->setText(3, QString::number(c.posicao));
            campo->setText(4, QString::number(c.largura));
            // The brackets and the fixed-width font make leading spaces, trailing spaces and
            // padding countable.
            campo->setText(5, QStringLiteral("[") + c.valor + u']');
            campo->setFont(5, fixa);
            campo->setText(6, c.problema);
            if (!c.problema.isEmpty()) {
                for (int col = 0; col < 7; ++col)
                    campo->setForeground(col, vermelho);
                // Only records holding a faulty field open on their own; every other record starts
                // collapsed.
                item->setExpanded(true);
            }
        }
    }
    tvwRegistros->header()->resizeSection(0, 260);
    tvwRegistros->header()->resizeSection(1, 50);
    tvwRegistros->header()->resizeSection(2, 40);
    tvwRegistros->header()->resizeSection(3, 60);
    tvwRegistros->header()->resizeSection(4, 60);
    tvwRegistros->header()->resizeSection(5, 360);

    const QStringList problemas = inspecao.todosProblemas();
    lblTotais = new QLabel(this);
    lblTotais->setObjectName(QStringLiteral("lblTotais"));
    lblTotais->setWordWrap(true);
    lblTotais->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QString totais = QStringLiteral("Registros de detalhe: %1 (rodapé: %2)    Grupos: %3 (rodapé: %4)\n")
                         .arg(inspecao.detalhes)
                         .arg(inspecao.detalhesRodape)
                         .arg(inspecao.grupos)
                         .arg(inspecao.gruposRodape);
    totais += problemas.isEmpty()
                  ? QStringLiteral("Nenhum problema encontrado.")
                  : QStringLiteral("%1 problema(s):\n").arg(problemas.size()) + problemas.mid(0, 20).join(u'\n');
    lblTotais->setText(totais);

    auto* botoes = new QDialogButtonBox(this);
    auto* fechar = botoes->addButton(QStringLiteral("Fechar"), QDialogButtonBox::RejectRole);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    // Fechar has the reject role, so closing with it or with Escape ends the dialog the same way.
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tvwRegistros, 1);
    layout->addWidget(lblTotais);
    layout->addWidget(botoes);
    resize(1000, 640);
}
