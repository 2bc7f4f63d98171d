/*
 * Lists the generative-AI elements of a work or a phonogram in TfrmListaEdicao's grid and edits
 * one row at a time through an element combo, a tools box and a prompt box. A TDmIAG built for the
 * side gives the offered elements and the owner's rows, and writes inclusions, changes and
 * deletions for m_idDono. The owner and opening mode are set before showing, as abreModal does,
 * and aoMostrar fills the combo before handing over to the base class, so mostra can find each
 * row's element by its id. The stored prompt and the text shown for it are both kept, so an
 * untouched prompt is written back exactly as stored.
 */
#include "works/FrmIAG.h"

#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "core/Formulario.h"
#include "core/FraIAEC.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>

using namespace Formulario;

namespace {

bool ladoObra(LadoIAG lado)
{
    return lado == LadoIAG::Obra;
}

} // namespace

TfrmIAG::TfrmIAG(LadoIAG lado, QWidget* parent)
    : TfrmListaEdicao(QStringLiteral("id_elemento"), Abertura{}, parent), m_dm(lado)
{
    setupUi();
    // An owner without elements offers only "Novo".
    setSoComLinhas(true);
}

void TfrmIAG::setupUi()
{
    const bool obra = ladoObra(lado());
    setObjectName(obra ? QStringLiteral("FrmObraIAG") : QStringLiteral("frmFonogramaIAG"));
    setWindowTitle(QStringLiteral("Dados da IAG"));

    // Glyphs and hints only.
    TfraIAEC* fra = fraIAEC1();
    fra->setObjectName(QStringLiteral("Panel2"));
    // Every button of the strip shows its icon only.
    for (QToolButton* b : {fra->cmd_cad_novo, fra->cmd_cad_exclui, fra->cmd_cad_altera, fra->cmd_cad_grava,
                           fra->cmd_cad_cancela, fra->btnFecharForm}) {
        b->setText(QString());
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }

    grade()->setObjectName(obra ? QStringLiteral("DbgObraIAG") : QStringLiteral("DbgFonogramaIAG"));
    modelo()->setColunas({{QStringLiteral("dsc_elemento"), QStringLiteral("Elemento")},
                          {QStringLiteral("dsc_ferramenta"), QStringLiteral("Ferramenta(s) Utilizada(s)")}});
    grade()->setMinimumSize(520, 180);
    if (!obra)
        painel()->setObjectName(QStringLiteral("panDados"));

    cbxElemento = nomeado(new QComboBox(painel()), "cbxElemento");
    // Not editable, so the chosen item is always one carrying an element id.
    cbxElemento->setEditable(false);
    // Room for the longest description, a marked extra item included.
    cbxElemento->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cbxElemento->setMinimumContentsLength(18);
    txtFerramentas = nomeado(new TEditMaiusculo(200, painel()), "txtFerramentas");
    txtPrompt = nomeado(new QPlainTextEdit(painel()), "txtPrompt");
    txtPrompt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtPrompt->setTabChangesFocus(true);
    txtPrompt->setMinimumHeight(txtPrompt->fontMetrics().lineSpacing() * 6);

    auto* layout = new QGridLayout(painel());
    layout->setContentsMargins(0, 4, 0, 0);
    campo(layout, 0, 0, obra ? QStringLiteral("Elemento") : QStringLiteral("Elemento *"), cbxElemento);
    campo(layout, 0, 1, obra ? QStringLiteral("Ferramentas Utilizadas") : QStringLiteral("Ferramentas Utilizadas *"),
          txtFerramentas);
    campo(layout, 2, 0, QStringLiteral("Prompt Utilizado"), txtPrompt, 2);
    layout->setColumnStretch(1, 1);
}

void TfrmIAG::aoMostrar()
{
    CarregaElementos();
    // Visualizacao makes the window read-only; any other opening mode is reset to Nenhuma, so
    // operacao() reads Nenhuma once shown.
    if (m_operacao == Operacao::Visualizacao)
        setConsulta(true);
    else
        m_operacao = Operacao::Nenhuma;
    TfrmListaEdicao::aoMostrar();
}

void TfrmIAG::CarregaElementos()
{
    // Each item carries its element's id: the id is what is checked and
    // written, so descriptions in any case work.
    cbxElemento->clear();
    for (const QSqlRecord& linha : m_dm.MostraElementos()) {
        const ElementoIAG e = TDmIAG::registro(linha);
        // Shown uppercased, while the item data holds the id that valida and gravaRegistro use.
        cbxElemento->addItem(e.descricao.toUpper(), e.idElemento);
    }
    // Items past this count are marked extras added by mostra.
    m_oferecidos = cbxElemento->count();
}

void TfrmIAG::removeExtras()
{
    // Extras are always appended after the offered items, so removing from the end leaves the
    // offered list intact.
    while (cbxElemento->count() > m_oferecidos)
        cbxElemento->removeItem(cbxElemento->count() - 1);
}

void TfrmIAG::p_FORM_Load()
{
    carregaCampos(linhaAtual());
}

void TfrmIAG::carregaCampos(const QSqlRecord& linha)
{
    mostra(TDmIAG::registro(linha));
}

void TfrmIAG::mostra(const ElementoIAG& elemento)
{
    // An element id of 0 means there is no current row, as with an empty list, so the inputs are
    // cleared instead.
    if (elemento.idElemento == 0) {
        limpaCampos();
        return;
    }
    // The previous row's extra goes first, so at most one extra is present. With 5 offered items
    // and a row on element 9 not offered, index 5 becomes its marked item and m_oferecidos stays
    // 5.
    removeExtras();
    int indice = cbxElemento->findData(elemento.idElemento);
    if (indice < 0) {
        // An element no longer offered to this side stays on its row as a
        // marked extra item, so altering the row does not lose it.
        const QString texto = elemento.descricao.isEmpty() ? QStringLiteral("ELEMENTO %1").arg(elemento.idElemento)
                                                           : elemento.descricao.toUpper();
        cbxElemento->addItem(texto + QStringLiteral(" (não oferecido)"), elemento.idElemento);
        indice = cbxElemento->count() - 1;
    }
    cbxElemento->setCurrentIndex(indice);
    txtFerramentas->carrega(elemento.ferramenta);
    // m_promptMostrado is read back from the box after setPlainText, so it holds the box's form of
    // the text; for example, a stored CR LF no longer matches it.
    m_promptGravado = elemento.prompt;
    txtPrompt->setPlainText(m_promptGravado);
    m_promptMostrado = textoPrompt();
}

void TfrmIAG::limpaCampos()
{
    removeExtras();
    // The work side preselects the first offered element; the phonogram side leaves none chosen
    // (index -1) so an element must be picked.
    cbxElemento->setCurrentIndex(ladoObra(lado()) && cbxElemento->count() > 0 ? 0 : -1);
    txtFerramentas->carrega(QString());
    txtPrompt->clear();
    m_promptGravado.clear();
    m_promptMostrado.clear();
}

QString TfrmIAG::textoPrompt() const
{
    // The raw text keeps what toPlainText() would change (non-breaking spaces);
    // only the block breaks become LF.
    QString texto = txtPrompt->document()->toRawText();
    // QTextDocument separates blocks with U+2029 in its raw text.
    texto.replace(QChar::ParagraphSeparator, u'\n');
    return texto;
}

QVariant TfrmIAG::idEscolhido() const
{
    // Index -1 gives a null QVariant, which valida reads as no element chosen.
    return cbxElemento->currentIndex() < 0 ? QVariant() : cbxElemento->currentData();
}

QWidget* TfrmIAG::primeiroCampo() const
{
    return cbxElemento;
}

bool TfrmIAG::valida(Operacao operacao)
{
    const auto recusa = [](const QString& texto, QWidget* foco) {
        Dialogs::warning(captionAtencao(), texto);
        foco->setFocus();
        return false;
    };
    const QVariant escolhido = idEscolhido();
    const bool obra = ladoObra(lado());
    // With no element chosen the row could not be stored; the work side only
    // gets here when no element is offered at all.
    if (escolhido.isNull() || (!obra && cbxElemento->currentText().trimmed().isEmpty()))
        return recusa(QStringLiteral("Selecione um Elemento!"), cbxElemento);
    if (!obra && txtFerramentas->text().trimmed().isEmpty())
        return recusa(QStringLiteral("Informe a(s) Ferramenta(s) utilizada(s)!"), txtFerramentas);
    // A changed row that keeps its element does not collide with itself.
    const int atual = TDmIAG::registro(linhaAtual()).idElemento;
    // For example, altering a row on element 4 that keeps element 4 is accepted without a lookup;
    // switching it to 7 checks whether 7 already exists for this owner.
    if (operacao != Operacao::Inclusao && atual != 0 && atual == escolhido.toInt())
        return true;
    // A true result means the owner already has a row with this element.
    if (m_dm.ValidaElemento(m_idDono, escolhido.toInt()))
        return recusa(obra ? QStringLiteral("Este elemento já está cadastrado para esta obra!")
                           : QStringLiteral("Este elemento já está cadastrado para este fonograma!"),
                      cbxElemento);
    return true;
}

QVariant TfrmIAG::gravaRegistro(Operacao operacao, const QVariant& chave)
{
    ElementoIAG elemento;
    elemento.idElemento = idEscolhido().toInt();
    elemento.ferramenta = txtFerramentas->text();
    const QString prompt = textoPrompt();
    // On alteration an unchanged prompt is written back as stored; an inclusion always writes the
    // box's text.
    elemento.prompt = operacao == Operacao::Alteracao && prompt == m_promptMostrado ? m_promptGravado : prompt;
    if (operacao == Operacao::Inclusao)
        m_dm.Incluir(m_idDono, elemento);
    else
        m_dm.Alterar(m_idDono, chave.toInt(), elemento);
    // As rows are keyed by element, the chosen element is the row's key after the save.
    return elemento.idElemento;
}

void TfrmIAG::abreModal(LadoIAG lado, QWidget* pai, int idDono, Operacao operacao)
{
    auto* janela = new TfrmIAG(lado);
    janela->setIdDono(idDono);
    janela->setOperacao(operacao);
    janela->executaModal(pai);
}
