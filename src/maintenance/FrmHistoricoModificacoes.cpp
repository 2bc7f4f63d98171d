/*
 * Builds the version history window: a tree with a module root, one node per released version and
 * one child per kind of change, beside a grid of titles and a read-only description box. Each tree
 * node stores its kind, version code and change kind in item data roles, and ArvoreVersaoClick
 * uses them to fill the grid from the matching list of TDmHistoricoModificacoes. The grid's
 * current row drives the description box, and double-clicking a grid row selects the matching
 * child node in the tree. Versions newer than the one passed in are shown in bold.
 */
#include "maintenance/FrmHistoricoModificacoes.h"

#include "core/Formulario.h"
#include "core/GradeLeitura.h"
#include "core/ModeloLinhas.h"
#include "core/Protegido.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSplitter>
#include <QTableView>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Sets the wait cursor for the lifetime of the object and restores it on destruction.
class CursorEspera
{
public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

using TipoNo = TfrmHistoricoModificacoes::TipoNo;

// Nodes store their kind as an int under PapelTipo; this turns it back into TipoNo.
TipoNo tipoDo(const QTreeWidgetItem* no)
{
    return static_cast<TipoNo>(no->data(0, TfrmHistoricoModificacoes::PapelTipo).toInt());
}

// Version nodes get change kind 0, and kind nodes carry both codes so a click needs no parent
// lookup for the query.
QTreeWidgetItem* criaNo(QTreeWidgetItem* pai, const QString& rotulo, TipoNo tipo, qint64 versao, qint64 tipoMudanca)
{
    auto* no = new QTreeWidgetItem(pai, {rotulo});
    no->setData(0, TfrmHistoricoModificacoes::PapelTipo, static_cast<int>(tipo));
    no->setData(0, TfrmHistoricoModificacoes::PapelVersao, versao);
    no->setData(0, TfrmHistoricoModificacoes::PapelTipoMudanca, tipoMudanca);
    return no;
}

} // namespace

using namespace Formulario;

// A version that does not parse as a number becomes -1, which turns off the bolding of newer
// versions. For example, " 205 " gives 205, so versions with codes above 205 are bold.
TfrmHistoricoModificacoes::TfrmHistoricoModificacoes(const Abertura& abertura, const QString& nomModulo,
                                                     const QString& versaoOld, QWidget* parent)
    : TfrmFormBasico(abertura, parent), m_nomModulo(nomModulo)
{
    bool numero = false;
    const qint64 versao = versaoOld.trimmed().toLongLong(&numero);
    m_versaoOld = numero ? versao : -1;
    setupUi();
    FormCreate();
}

QString TfrmHistoricoModificacoes::rotuloModulo() const
{
    return QStringLiteral("Versões - ") + m_nomModulo;
}

void TfrmHistoricoModificacoes::setupUi()
{
    setObjectName(QStringLiteral("frmHistoricoModificacoes"));
    setWindowTitle(QStringLiteral("Histórico de Versões"));
    // Unlike the backup window, this one can be resized.
    setRedimensionavel(true);
    QWidget* c = corpo();

    lblTexto = nomeado(new QLabel(QStringLiteral(" Versão"), c), "lblTexto");
    lblTexto->setStyleSheet(QStringLiteral(
        "QLabel { color: white; font-weight: bold; padding: 6px;"
        " background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, stop: 0 #0b3d91, stop: 1 #6fa8dc); }"));

    ArvoreVersao = nomeado(new QTreeWidget(c), "ArvoreVersao");
    ArvoreVersao->setHeaderHidden(true);
    ArvoreVersao->setColumnCount(1);
    ArvoreVersao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ArvoreVersao->setMinimumWidth(ArvoreVersao->fontMetrics().averageCharWidth() * 32);

    m_modelo = new TModeloLinhas(this);
    m_modelo->setColunas({{QStringLiteral("TITULO"), QStringLiteral("Título")}});
    dbgTituloMudanca = criaGradeLeitura(c, QStringLiteral("dbgTituloMudanca"), m_modelo);
    TfrmFormBasico::declaraEnterProprio(dbgTituloMudanca);

    dbmDescricao = nomeado(new QTextEdit(c), "dbmDescricao");
    dbmDescricao->setReadOnly(true);
    dbmDescricao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* direita = new QSplitter(Qt::Vertical, c);
    direita->addWidget(dbgTituloMudanca);
    direita->addWidget(dbmDescricao);
    direita->setStretchFactor(0, 1);
    direita->setStretchFactor(1, 1);
    auto* divisao = new QSplitter(Qt::Horizontal, c);
    divisao->addWidget(ArvoreVersao);
    divisao->addWidget(direita);
    divisao->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(c);
    layout->addWidget(lblTexto);
    layout->addWidget(divisao, 1);
    resize(820, 520);
    ArvoreVersao->setFocus();

    // A click re-runs the node's list even when the node is already current; currentItemChanged
    // covers keyboard moves and ignores a null item when the tree is cleared.
    connect(ArvoreVersao, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* no) { protegido([this, no] { ArvoreVersaoClick(no); }); });
    connect(ArvoreVersao, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* no) {
        if (no)
            protegido([this, no] { ArvoreVersaoClick(no); });
    });
    conectaProtegido(dbgTituloMudanca, &QTableView::doubleClicked, this,
                     &TfrmHistoricoModificacoes::dbgTituloMudancaDblClick);
    // Every change of the grid's current row refreshes the description.
    connect(dbgTituloMudanca->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmHistoricoModificacoes::mostraDescricao);
}

// Signals are blocked while the tree is built, so adding nodes and selecting the root do not
// trigger queries; the grid is filled once directly from the versions list.
void TfrmHistoricoModificacoes::FormCreate()
{
    CursorEspera espera;
    const QSignalBlocker quieto(ArvoreVersao);
    auto* raiz = new QTreeWidgetItem(ArvoreVersao, {rotuloModulo()});
    raiz->setData(0, PapelTipo, static_cast<int>(TipoNo::Modulo));
    lblTexto->setText(QStringLiteral(" ") + rotuloModulo());

    const Linhas versoes = m_dm.MostraVersao();
    for (const QSqlRecord& linha : versoes) {
        const NotaHistorico versao = TDmHistoricoModificacoes::registro(linha);
        const qint64 codigo = versao.codVersao;
        QTreeWidgetItem* no = criaNo(raiz, versao.dscVersao, TipoNo::Versao, codigo, 0);
        if (m_versaoOld != -1 && codigo > m_versaoOld) {
            QFont fonte = no->font(0);
            fonte.setBold(true);
            no->setFont(0, fonte);
        }
        // One kind query runs per version, so building the tree costs one query more than there
        // are versions.
        for (const QSqlRecord& linhaTipo : m_dm.MostraTipoMudanca(codigo)) {
            const NotaHistorico tipo = TDmHistoricoModificacoes::registro(linhaTipo);
            criaNo(no, tipo.titulo, TipoNo::TipoMudanca, codigo, tipo.codTipo);
        }
    }
    mostraLinhas(versoes);
    ArvoreVersao->setCurrentItem(raiz);
    raiz->setExpanded(true);
}

// The root lists versions, a version node lists its kinds and a kind node lists its notes. The
// label grows accordingly, for example " Versões - M ( version text ) - kind".
void TfrmHistoricoModificacoes::ArvoreVersaoClick(QTreeWidgetItem* no)
{
    if (!no)
        return;
    const qint64 versao = no->data(0, PapelVersao).toLongLong();
    switch (tipoDo(no)) {
    case TipoNo::Modulo:
        lblTexto->setText(QStringLiteral(" ") + rotuloModulo());
        mostraLinhas(m_dm.MostraVersao());
        break;
    case TipoNo::Versao:
        lblTexto->setText(QStringLiteral(" ") + rotuloModulo() + QStringLiteral(" ( ") + no->text(0) +
                          QStringLiteral(" )"));
        mostraLinhas(m_dm.MostraTipoMudanca(versao));
        break;
    case TipoNo::TipoMudanca:
        // The version text in the label comes from the parent node, since a kind node's own text
        // is only the kind.
        lblTexto->setText(QStringLiteral(" ") + rotuloModulo() + QStringLiteral(" ( ") + no->parent()->text(0) +
                          QStringLiteral(" ) - ") + no->text(0));
        mostraLinhas(m_dm.MostraMudanca(versao, no->data(0, PapelTipoMudanca).toLongLong()));
        break;
    }
}

// The first row is made current and the description is then refreshed directly, so the box matches
// the new list even when it is empty.
void TfrmHistoricoModificacoes::mostraLinhas(const Linhas& linhas)
{
    m_modelo->setLinhas(linhas);
    if (m_modelo->rowCount() > 0)
        dbgTituloMudanca->setCurrentIndex(m_modelo->index(0, 0));
    mostraDescricao();
}

void TfrmHistoricoModificacoes::mostraDescricao()
{
    const int linha = dbgTituloMudanca->currentIndex().row();
    // No current row, as in an empty list, clears the description.
    if (linha < 0 || linha >= m_modelo->rowCount()) {
        dbmDescricao->clear();
        return;
    }
    // Notes keep their lines separated by CR LF.
    QString texto = TDmHistoricoModificacoes::registro(m_modelo->linha(linha)).descricao;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    dbmDescricao->setPlainText(texto);
}

// A double-click walks one level down: a row of the versions list opens that version's node, a row
// of the kinds list opens that kind's node, and the notes list has no level below it.
void TfrmHistoricoModificacoes::dbgTituloMudancaDblClick()
{
    QTreeWidgetItem* atual = ArvoreVersao->currentItem();
    const int linha = dbgTituloMudanca->currentIndex().row();
    if (!atual || linha < 0 || linha >= m_modelo->rowCount() || tipoDo(atual) == TipoNo::TipoMudanca)
        return;
    const NotaHistorico registro = TDmHistoricoModificacoes::registro(m_modelo->linha(linha));
    const bool listaDeVersoes = tipoDo(atual) == TipoNo::Modulo;
    // Version rows are matched by version code and kind rows by kind code, against the same role
    // stored on the child nodes.
    const int papel = listaDeVersoes ? PapelVersao : PapelTipoMudanca;
    const qint64 procurado = listaDeVersoes ? registro.codVersao : registro.codTipo;
    for (int i = 0; i < atual->childCount(); ++i) {
        QTreeWidgetItem* filho = atual->child(i);
        if (filho->data(0, papel).toLongLong() != procurado)
            continue;
        {
            // The signal is blocked only for the selection change so the list is loaded once, by
            // the explicit call below.
            const QSignalBlocker quieto(ArvoreVersao);
            ArvoreVersao->setCurrentItem(filho);
        }
        filho->setExpanded(true);
        ArvoreVersaoClick(filho);
        return;
    }
}
