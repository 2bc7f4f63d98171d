/*
 * Edits the holder rows of one phonogram through a ControladorListaEdicao, which calls back into
 * this window's list-and-edit hooks. lerLinhas reads the rows and refreshes the group totals,
 * carregaCampos fills the inputs from the current row, and travaControles switches inputs per
 * operation and row category. valida and gravaRegistro check and write the typed row. The typed
 * inputs and the current row are gathered into an EntradaFonogramaTitular, which
 * ValidacaoFonogramaTitular checks using database lookups handed over as callbacks. The holder
 * picker, the instruments window and the calculation window are reached only through the
 * escolheTitular, abreInstrumentos and abreCalculo seams.
 */
#include "phonograms/FrmFonogramaTitular.h"

#include "core/DateEditGMA.h"
#include "core/DblComboBoxText.h"
#include "core/Dialogs.h"
#include "core/Formulario.h"
#include "core/FraIAEC.h"
#include "core/GradeLeitura.h"
#include "core/ModeloLinhas.h"
#include "core/NumberEdit.h"
#include "core/Protegido.h"
#include "phonograms/Categorias.h"
#include "phonograms/DmDadosFonograma.h"
#include "phonograms/FrmCalculoAutomatico.h"
#include "phonograms/FrmFonogramaTitularInstru.h"
#include "registry/DmDadosPessoa.h"
#include "registry/FrmListaTitulares.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using Formulario::campo;
using Formulario::nomeado;

namespace {

// Shared by the check while typing and the check on save, so both show the same words.
QString mensagemPercentualInvalido()
{
    return QStringLiteral("Valor de percentual inválido !");
}

// Formats a share in Brazilian Portuguese with exactly eight decimals, so 12.5 becomes
// "12,50000000". The grid, the totals and the failure lines all use it.
QString percentual(double valor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 8);
}

} // namespace

TfrmFonogramaTitular::TfrmFonogramaTitular(QWidget* parent) : QDialog(parent)
{
    // setupUi must run first, because conecta wires signals of the widgets it creates.
    setupUi();
    conecta();
    // These are default seams. They are read only when a button is pressed or a row is saved, so a
    // caller may replace any of them after construction.
    escolheTitular = [this]() -> std::pair<int, int> {
        TfrmListaTitulares picker(this);
        picker.pesquisa(2);
        return {picker.Codigo(), picker.Pseudo()};
    };
    abreInstrumentos = [this](int idLinha, Operacao estado) {
        TfrmFonogramaTitularInstru::abreModal(this, idLinha, iId_Fonograma, estado);
    };
    abreCalculo = [this] {
        // The calculation window gets this phonogram's id and runs modally. The button handler
        // reloads the list after it returns.
        TFrmCalculoAutomatico janela(this);
        janela.id_fonograma = iId_Fonograma;
        janela.exec();
    };
}

void TfrmFonogramaTitular::setupUi()
{
    setObjectName(QStringLiteral("frmFonogramaTitular"));
    setWindowTitle(QStringLiteral("Titulares do Fonograma"));
    // The controller keys rows by id_fonograma_titular and calls this window's GanchosListaEdicao
    // hooks. It finds its bar, grid and panel under the names given.
    m_lista = new ControladorListaEdicao(*this, QStringLiteral("id_fonograma_titular"), this,
                                         {QStringLiteral("fraIAEC1"), QStringLiteral("DbgFonogramaTitular"),
                                          QStringLiteral("pnlDados")});
    m_lista->setSoComLinhas(true);
    m_lista->setSoErroBanco(true);
    // Removal is only marked by Excluir and carried out on Gravar. That is why travaControles
    // leaves the inputs alone for Exclusao.
    m_lista->setExclusaoNaGravacao(true);
    // The bar reads as words, each saying what it does to the record.
    TfraIAEC* barra = m_lista->frame();
    for (QToolButton* b : {barra->cmd_cad_novo, barra->cmd_cad_exclui, barra->cmd_cad_altera, barra->cmd_cad_grava,
                           barra->cmd_cad_cancela, barra->btnFecharForm}) {
        b->setText(b->toolTip());
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(false);
    }
    // A negative spacing makes the layout fall back to the spacing the style provides.
    barra->layout()->setSpacing(-1);

    // Only the share column has a formatter. A null share shows blank, and any other value shows
    // as, for example, "33,33333333 %", right aligned.
    m_lista->modelo()->setColunas(
        {{QStringLiteral("nome_razao"), QStringLiteral("Titular")},
         {QStringLiteral("pseudonimo"), QStringLiteral("Pseudônimo")},
         {QStringLiteral("desc_categoria"), QStringLiteral("Categoria")},
         {QStringLiteral("NOME_COLETIVO"), QStringLiteral("Coletivo")},
         {QStringLiteral("pct_participacao"), QStringLiteral("Participação"),
          [](const QVariant& v) { return v.isNull() ? QString() : percentual(v.toDouble()) + QStringLiteral(" %"); },
          Qt::AlignRight | Qt::AlignVCenter}});
    QTableView* grade = m_lista->grade();
    grade->setMinimumSize(760, alturaParaLinhas(grade, 9));
    // Columns 0 to 3 (holder, pseudonym, category, collective) size to their contents. Column 4,
    // the share, is left to the stretch below.
    for (int coluna = 0; coluna < 4; ++coluna)
        grade->horizontalHeader()->setSectionResizeMode(coluna, QHeaderView::ResizeToContents);
    // The share takes the rest of the width, after every read of the list too.
    connect(m_lista, &ControladorListaEdicao::linhaAtualMudou, grade, [grade] {
        // Turning the stretch off first makes the second call apply it again to the freshly read
        // list.
        grade->horizontalHeader()->setStretchLastSection(false);
        grade->horizontalHeader()->setStretchLastSection(true);
    });

    auto* totais = new QVBoxLayout;
    totais->setSpacing(0);
    lblTotalProdutor = nomeado(new QLabel(this), "lblTotalProdutor");
    lblTotalInterprete = nomeado(new QLabel(this), "lblTotalInterprete");
    lblTotalMusico = nomeado(new QLabel(this), "lblTotalMusico");
    for (QLabel* l : {lblTotalProdutor, lblTotalInterprete, lblTotalMusico})
        totais->addWidget(l);
    // Inserted directly below the grid, so the totals sit between the list and the inputs.
    m_lista->layout()->insertLayout(m_lista->layout()->indexOf(grade) + 1, totais);

    // The inputs follow the category of the row, one by one, rather than the
    // panel's single switch; the panel stays empty.
    m_lista->painel()->hide();
    auto* painel = new QGridLayout;
    txtCodTitular = nomeado(new QLineEdit(this), "txtCodTitular");
    // The code is filled only by the picker or by the current row. BuscaTitular reads it back from
    // here.
    txtCodTitular->setReadOnly(true);
    txtCodTitular->setMaximumWidth(90);
    btnLocalizaTitular = nomeado(new QPushButton(QStringLiteral("..."), this), "btnLocalizaTitular");
    btnLocalizaTitular->setToolTip(QStringLiteral("Busca Titular"));
    edNomeTitular = nomeado(new QLineEdit(this), "edNomeTitular");
    edNomeTitular->setReadOnly(true);
    cbxCategoria2 = nomeado(new TDblComboBoxText(this), "cbxCategoria2");
    cbxCategoria2->setCampoChave(QStringLiteral("id_categoria"));
    cbxCategoria2->setCampoDesc(QStringLiteral("desc_categoria"));
    cbxCategoria2->setEditable(false);
    edPctTitular = nomeado(new TNumberEdit(this), "edPctTitular");
    edPctTitular->setDisplayFormat(QStringLiteral("#,0.00000000"));
    // A share is 0 to 100, kept with eight decimals: no sign, nothing above 100.
    const QString decimal = QRegularExpression::escape(QLocale().decimalPoint());
    // With a comma as decimal point, "100", "100,00000000", "7" and "99,12345678" pass. "100,5",
    // "150" and "5,123456789" are refused. An empty text also passes, since both digit counts may
    // be zero.
    edPctTitular->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("100(") + decimal + QStringLiteral("0{0,8})?|[0-9]{0,2}(") + decimal +
                           QStringLiteral("[0-9]{0,8})?")),
        edPctTitular));
    edIniContrato = nomeado(new TDateEditGMA(this), "edIniContrato");
    edFimContrato = nomeado(new TDateEditGMA(this), "edFimContrato");
    btnInstrumentros = nomeado(new QPushButton(QStringLiteral("Instrumentos"), this), "btnInstrumentros");
    btnInstrumentros->setToolTip(QStringLiteral("Instrumentos do Músico Executante"));
    btnCalculo = nomeado(new QPushButton(QStringLiteral("Cálculo Automático"), this), "btnCalculo");

    campo(painel, 0, 0, QStringLiteral("Titular *"), txtCodTitular);
    painel->addWidget(btnLocalizaTitular, 1, 1);
    painel->addWidget(edNomeTitular, 1, 2, 1, 3);
    campo(painel, 2, 0, QStringLiteral("Categoria *"), cbxCategoria2, 3);
    campo(painel, 2, 3, QStringLiteral("Participação %"), edPctTitular);
    campo(painel, 4, 0, QStringLiteral("Início do Contrato"), edIniContrato, 2);
    campo(painel, 4, 2, QStringLiteral("Fim do Contrato"), edFimContrato);
    painel->addWidget(btnInstrumentros, 5, 3);
    painel->addWidget(btnCalculo, 5, 4);
    // Column 2 takes the spare width, so the boxes spanning it grow with the window.
    painel->setColumnStretch(2, 1);
    m_lista->layout()->addLayout(painel);
}

void TfrmFonogramaTitular::conecta()
{
    // The picker's pair fills the code and the pseudonym before BuscaTitular, which reads both and
    // then replaces the pseudonym with the stored one.
    connect(btnLocalizaTitular, &QPushButton::clicked, this, [this] {
        protegido([this] {
            const auto [titular, pseudonimo] = escolheTitular();
            txtCodTitular->setText(QString::number(titular));
            iId_Pseudonimo = pseudonimo;
            BuscaTitular();
        });
    });
    // activated fires only on a user's choice, not when carregaCampos sets the key. So showing a
    // musician's row does not clear its share.
    connect(cbxCategoria2, &QComboBox::activated, this, [this] { cbxCategoria2Select(); });
    // textEdited fires only for typing, not for setValor when a row is shown.
    connect(edPctTitular, &QLineEdit::textEdited, this, [this] { edPctTitularChange(); });
    connect(btnCalculo, &QPushButton::clicked, this, [this] {
        protegido([this] {
            abreCalculo();
            m_lista->MostraDados();
        });
    });
    connect(btnInstrumentros, &QPushButton::clicked, this, [this] {
        protegido([this] {
            // With an empty list there is no row to attach instruments to, so the click does
            // nothing.
            if (m_lista->temLinhas())
                abreInstrumentos(linhaAtual().idFonogramaTitular, estado());
        });
    });
}

void TfrmFonogramaTitular::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    protegido([this] {
        // Categories load before anything else, because TrataComboCat, travaControles and
        // validation look category codes up in m_categorias.
        m_categorias = m_dm.MostraCategoria();
        cbxCategoria2->setDataSet(m_categorias);
        // The default musician is read once per showing and goes into every entrada.
        m_idMusicoPadrao = TDmDadosPessoa().RetornaMusicoPadrao(fCodKemoMusico);
        // Visualizacao makes the list read only, and estado then reports Visualizacao while
        // browsing.
        m_lista->setConsulta(operacao == Operacao::Visualizacao);
        m_lista->MostraDados();
        // The window opens with every input locked.
        travaControles(Operacao::Nenhuma, false);
    });
}

Operacao TfrmFonogramaTitular::estado() const
{
    const Operacao op = m_lista->frame()->operacao();
    // Browsing a read-only list gives Visualizacao, so the instruments window opens read only.
    // During an edit, the bar's Inclusao or Alteracao is returned as it is.
    return op == Operacao::Nenhuma && m_lista->consulta() ? Operacao::Visualizacao : op;
}

Linhas TfrmFonogramaTitular::lerLinhas()
{
    // The totals are recomputed on every read of the list, so they follow the stored rows.
    Linhas linhas = m_dm.MostraDados(iId_Fonograma);
    mostraTotais();
    return linhas;
}

void TfrmFonogramaTitular::mostraTotais()
{
    // Totals come from the stored rows, not from the inputs, so a share typed but not saved does
    // not move them.
    const ValidacaoCategorias v = m_dm.ValidarCategorias(iId_Fonograma);
    const QString texto = QStringLiteral("%1: %2 de %3");
    const QString pool = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.poolProdutorInterprete);
    // A failed group turns red and shows its reason only up to the first carriage return.
    auto pinta = [](QLabel* rotulo, const QString& linha, bool ok, const QString& motivo) {
        rotulo->setText(ok ? linha : linha + QStringLiteral(" — ") + motivo.section(u'\r', 0, 0));
        rotulo->setStyleSheet(ok ? QString() : QStringLiteral("color: red"));
    };
    const QString falha = QStringLiteral("O percentual na categoria %1 está incorreto!");
    pinta(lblTotalProdutor, texto.arg(QStringLiteral("Produtores"), percentual(v.produtor), pool), v.produtorOk,
          falha.arg(QStringLiteral("Produtor Fonográfico")));
    pinta(lblTotalInterprete, texto.arg(QStringLiteral("Intérpretes"), percentual(v.interprete), pool), v.interpreteOk,
          falha.arg(QStringLiteral("Intérprete")));
    // Without musician rows, this line reads "Músicos: nenhum" in the normal colour, whatever
    // musicoOk holds.
    if (v.temMusicos)
        pinta(lblTotalMusico, texto.arg(QStringLiteral("Músicos"), percentual(v.musico), QStringLiteral("16,6")),
              v.musicoOk, falha.arg(QStringLiteral("Músico Executante")));
    else
        pinta(lblTotalMusico, QStringLiteral("Músicos: nenhum"), true, QString());
}

// The current row; an empty record when the list is empty.
FonogramaTitular TfrmFonogramaTitular::linhaAtual() const
{
    return m_lista->temLinhas() ? TDmFonogramaTitular::registro(m_lista->linhaAtual()) : FonogramaTitular{};
}

QString TfrmFonogramaTitular::codigoCategoria(int idCategoria) const
{
    // This is a linear scan of the loaded categories. The code is trimmed and upper-cased before
    // it is compared with the Categoria constants. An id that no category has gives an empty
    // string.
    for (const QSqlRecord& c : m_categorias) {
        const CategoriaFonograma categoria = TDmFonogramaTitular::categoria(c);
        if (categoria.idCategoria == idCategoria)
            return categoria.codigo.trimmed().toUpper();
    }
    return {};
}

QString TfrmFonogramaTitular::codigoEscolhido() const
{
    // A combo with no key gives 0 through toInt.
    return codigoCategoria(cbxCategoria2->chave().toInt());
}

void TfrmFonogramaTitular::carregaCampos(const QSqlRecord&)
{
    // Fills the inputs from the controller's current row and ignores the record argument. It then
    // sets the instruments button from that row's category.
    mostra(linhaAtual());
    TrataComboCat();
}

void TfrmFonogramaTitular::mostra(const FonogramaTitular& l)
{
    // An empty list leaves the inputs blank.
    const bool temLinhas = m_lista->temLinhas();
    txtCodTitular->setText(temLinhas ? QString::number(l.idTitular) : QString());
    // Pseudonym ids below 1 are kept as 0, so both -1 and 0 in a row mean no pseudonym.
    iId_Pseudonimo = l.idPseudonimo >= 1 ? l.idPseudonimo : 0;
    // The name lookup is skipped on an empty list.
    edNomeTitular->setText(temLinhas ? m_dm.PegaNomeTitular(l.idTitular, iId_Pseudonimo) : QString());
    cbxCategoria2->setChave(temLinhas ? QVariant(l.idCategoria) : QVariant());
    // Dates and share are set even on an empty list, from the empty record's values.
    edIniContrato->setData(l.iniContrato);
    edFimContrato->setData(l.fimContrato);
    if (l.pct)
        edPctTitular->setValor(*l.pct);
    else
        edPctTitular->limpa();
}

void TfrmFonogramaTitular::limpaCampos()
{
    txtCodTitular->clear();
    edNomeTitular->clear();
    // The pseudonym is reset too, so a new row does not inherit the previous row's one.
    iId_Pseudonimo = 0;
    cbxCategoria2->setChave(QVariant());
    edPctTitular->limpa();
    edIniContrato->limpa();
    edFimContrato->limpa();
}

void TfrmFonogramaTitular::TrataComboCat()
{
    // The button is judged by the stored row's category, not by the combo, so a category changed
    // but not saved does not count.
    btnInstrumentros->setEnabled(m_lista->temLinhas() &&
                                 codigoCategoria(linhaAtual().idCategoria) == Categoria::MusicoAcompanhante);
}

void TfrmFonogramaTitular::travaControles(Operacao op, bool editando)
{
    // Both dates start disabled on every call. Here only an alteration of a licensor row enables
    // them again, and cbxCategoria2Select handles a category picked during an edit.
    edIniContrato->setEnabled(false);
    edFimContrato->setEnabled(false);
    // Calculation is offered only while browsing a writable list. Closing is blocked while an edit
    // is open.
    btnCalculo->setEnabled(!editando && !m_lista->consulta());
    m_lista->frame()->btnFecharForm->setEnabled(!editando);
    switch (op) {
    case Operacao::Inclusao:
        btnLocalizaTitular->setEnabled(true);
        cbxCategoria2->setEnabled(true);
        edPctTitular->setEnabled(true);
        // A new row has no id yet. For a musician, gravaRegistro opens the instruments after
        // inserting the row.
        btnInstrumentros->setEnabled(false);
        break;
    case Operacao::Alteracao: {
        // A collective's member row keeps its holder and category here.
        const bool doColetivo = linhaAtual().idColetivo > 0;
        const QString codigo = codigoEscolhido();
        btnLocalizaTitular->setEnabled(!doColetivo);
        cbxCategoria2->setEnabled(!doColetivo);
        // Unlike TrataComboCat, the share and the dates follow the category chosen in the combo:
        // the share is locked for a musician, and the dates are open only for a licensor.
        edPctTitular->setEnabled(codigo != Categoria::MusicoAcompanhante);
        edIniContrato->setEnabled(codigo == Categoria::Licenciante);
        edFimContrato->setEnabled(codigo == Categoria::Licenciante);
        TrataComboCat();
        break;
    }
    case Operacao::Exclusao:
        // The removal is confirmed by "Gravar"; the inputs stay as they are.
        break;
    default:
        // Nenhuma and Visualizacao lock the picker, the category and the share. The instruments
        // button keeps whatever TrataComboCat set.
        btnLocalizaTitular->setEnabled(false);
        cbxCategoria2->setEnabled(false);
        edPctTitular->setEnabled(false);
        break;
    }
}

QWidget* TfrmFonogramaTitular::primeiroCampo() const
{
    // A new row starts at the holder picker; a change keeps the focus where it is.
    return estado() == Operacao::Inclusao ? btnLocalizaTitular : nullptr;
}

void TfrmFonogramaTitular::BuscaTitular()
{
    const QString codigo = txtCodTitular->text().trimmed();
    // The checks run in order. A blank code warns. "0" returns silently and leaves the name as it
    // was. A non-numeric code warns. Only then is the database asked.
    if (codigo.isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Digite o código do Titular!"));
        return;
    }
    if (codigo == QLatin1String("0"))
        return;
    if (ValidacaoFonogramaTitular::idTitular(codigo) < 0) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Digite apenas números!"));
        return;
    }
    // The lookup uses the pseudonym already chosen. A miss clears both the code and the name, so
    // no stale name stays beside a bad code.
    const std::optional<TitularFonograma> titular = m_dm.LeTitular(codigo.toInt(), iId_Pseudonimo);
    if (!titular) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Titular não encontrado!"));
        txtCodTitular->clear();
        edNomeTitular->clear();
        return;
    }
    // The stored pseudonym replaces the chosen one, and the name shows as "Name (Pseudonym)" with
    // both parts trimmed.
    iId_Pseudonimo = titular->idPseudonimo;
    edNomeTitular->setText(titular->nome.trimmed() + QStringLiteral(" (") + titular->pseudonimo.trimmed() +
                           QStringLiteral(")"));
}

void TfrmFonogramaTitular::cbxCategoria2Select()
{
    const QString codigo = codigoEscolhido();
    const bool editando = m_lista->editando();
    // The dates open only while an edit is running and the choice is a licensor.
    edIniContrato->setEnabled(editando && codigo == Categoria::Licenciante);
    edFimContrato->setEnabled(editando && codigo == Categoria::Licenciante);
    // The instruments button opens only outside an insertion, when the row already exists.
    if (codigo == Categoria::MusicoAcompanhante) {
        // A musician's share always comes from the calculation.
        edPctTitular->limpa();
        edPctTitular->setEnabled(false);
        btnInstrumentros->setEnabled(estado() != Operacao::Inclusao);
    } else {
        btnInstrumentros->setEnabled(false);
        edPctTitular->setEnabled(true);
    }
}

void TfrmFonogramaTitular::edPctTitularChange()
{
    // This warns but keeps the text. Texts of one or two characters, such as "99", can never
    // exceed 100 and are skipped.
    if (edPctTitular->text().size() > 2 && edPctTitular->valor() > 100)
        Dialogs::warning(windowTitle(), mensagemPercentualInvalido());
}

EntradaFonogramaTitular TfrmFonogramaTitular::entrada() const
{
    EntradaFonogramaTitular e;
    // Any state other than Alteracao is sent as Inclusao, so validation sees only those two.
    e.operacao = estado() == Operacao::Alteracao ? Operacao::Alteracao : Operacao::Inclusao;
    e.idFonograma = iId_Fonograma;
    const FonogramaTitular atual = linhaAtual();
    // The current row's id, stored category and collective travel alongside the typed values, so
    // the checks can compare what was stored with what was typed.
    e.idFonogramaTitular = atual.idFonogramaTitular;
    e.idCategoriaAtual = atual.idCategoria;
    e.idColetivoAtual = atual.idColetivo;
    e.codigoTitular = txtCodTitular->text();
    e.idPseudonimo = iId_Pseudonimo;
    e.idCategoria = cbxCategoria2->chave().toInt();
    e.descCategoria = cbxCategoria2->currentText();
    e.codCategoria = codigoEscolhido();
    e.iniContrato = edIniContrato->data();
    e.fimContrato = edFimContrato->data();
    // The phonogram-wide flags that the phonogram window set travel with every entry.
    e.estrangeiro = IsFonogramaEstrangeiro;
    e.publicacaoSimultanea = IsPublicacaoSimultanea;
    e.geraIsrc = bGeraISRC;
    e.codIsrc = CodISRC;
    e.idMusicoPadrao = m_idMusicoPadrao;
    return e;
}

ConsultaFonogramaTitular TfrmFonogramaTitular::consulta()
{
    ConsultaFonogramaTitular c;
    // Each lookup is a callback over m_dm, so the validation reaches the database only through
    // what it is handed here. qtdCategoria is bound to this phonogram.
    c.existeTitular = [this](int titular, int pseudonimo) { return m_dm.LeTitular(titular, pseudonimo).has_value(); };
    c.produtorDosParametros = [this](int titular) { return m_dm.TitularEhProdutor(titular); };
    c.verificaCpfCnpj = [this](int titular) { return m_dm.VerificaCpfCnpj(titular); };
    c.duplicidadePF_LI = [this](int linha, int fonograma, int titular, const QString& categoria, Operacao op) {
        return m_dm.VerificaDuplicidadePF_LI(linha, fonograma, titular, categoria, op);
    };
    c.qtdCategoria = [this](const QString& categoria) { return m_dm.QtdCategoria(categoria, iId_Fonograma); };
    // The next ISRC comes from a separate TDmDadosFonograma, not from m_dm.
    c.proximoIsrc = [] { return TDmDadosFonograma().RetornaISRC(0).codigo; };
    c.titularEhCategoria = [this](int fonograma, int titular, int categoria) {
        return m_dm.TitularEhCategoria(fonograma, titular, categoria);
    };
    return c;
}

bool TfrmFonogramaTitular::mostraFalhas(const QList<FalhaFonogramaTitular>& falhas)
{
    // Every failure is shown in order, one dialog each. Focus moves to the category only when the
    // first failure names it.
    for (const FalhaFonogramaTitular& f : falhas)
        Dialogs::warning(f.titulo, f.mensagem);
    if (!falhas.isEmpty() && falhas.first().campo == FalhaFonogramaTitular::Campo::Categoria)
        cbxCategoria2->setFocus();
    return falhas.isEmpty();
}

bool TfrmFonogramaTitular::valida(Operacao)
{
    if (!mostraFalhas(ValidacaoFonogramaTitular::valida(entrada(), consulta())))
        return false;
    // A stored share the box cannot hold may come back here untouched.
    if (!edPctTitular->vazio() && !ValidacaoFonogramaTitular::percentualValido(edPctTitular->valor())) {
        Dialogs::warning(windowTitle(), mensagemPercentualInvalido());
        edPctTitular->setFocus();
        return false;
    }
    // A blank holder code refuses the save without any further message.
    return !txtCodTitular->text().trimmed().isEmpty();
}

QVariant TfrmFonogramaTitular::gravaRegistro(Operacao op, const QVariant&)
{
    const EntradaFonogramaTitular e = entrada();
    const FonogramaTitular linha = digitado(e);
    // Whether the row is a musician's is judged from the typed category code.
    const bool musico = e.codCategoria == Categoria::MusicoAcompanhante;
    if (op == Operacao::Inclusao) {
        if (musico) {
            // The musician's row must exist before his instruments can be added.
            const int id = m_dm.Incluir(linha);
            // The new row's id is passed on with Inclusao, which opens the instruments window
            // editable. The musicians' shares are recalculated after that call returns.
            abreInstrumentos(id, op);
            m_dm.RecalculaMusicos(iId_Fonograma);
        } else {
            m_dm.GravaInclusao(linha);
        }
    } else {
        // An alteration is written in one call, which is told whether the row is a musician's.
        m_dm.GravaAlteracao(linha, musico);
    }
    // The list comes back at the same position, not at the row written.
    return {};
}

// The row as the inputs hold it, over the checked entry `e`.
FonogramaTitular TfrmFonogramaTitular::digitado(const EntradaFonogramaTitular& e) const
{
    FonogramaTitular linha;
    linha.idFonogramaTitular = e.idFonogramaTitular;
    linha.idFonograma = iId_Fonograma;
    // A non-numeric code gives a negative id here, as BuscaTitular relies on.
    linha.idTitular = ValidacaoFonogramaTitular::idTitular(e.codigoTitular);
    linha.idCategoria = e.idCategoria;
    linha.idPseudonimo = iId_Pseudonimo;
    // An empty share box becomes no share rather than 0.
    linha.pct = edPctTitular->vazio() ? std::optional<double>() : std::optional<double>(edPctTitular->valor());
    linha.iniContrato = e.iniContrato;
    linha.fimContrato = e.fimContrato;
    return linha;
}

bool TfrmFonogramaTitular::aoExcluir()
{
    const FonogramaTitular l = linhaAtual();
    // With bGravPropria set, a producer row cannot be removed when RetornaIdProdutor finds the
    // row's person. A collective's member row can never be removed here. Returning false stops the
    // removal before it is marked.
    if (bGravPropria && codigoCategoria(l.idCategoria) == Categoria::ProdutorFonografico &&
        m_dm.RetornaIdProdutor(QString::number(l.idPessoa))) {
        Dialogs::warning(windowTitle(), QStringLiteral("O Produtor Fonográfico não pode ser excluído !"));
        return false;
    }
    if (l.idColetivo > 0) {
        Dialogs::warning(captionAtencao(),
                         QStringLiteral("Não é possível excluir um titular de coletivo por este "
                                        "cadastro!\rPor favor desassocie-o no cadastro de coletivos."));
        return false;
    }
    return true;
}

bool TfrmFonogramaTitular::excluiRegistro(const QVariant& chave)
{
    // Deletes by the row key and reports success.
    m_dm.Excluir(chave.toInt());
    return true;
}
