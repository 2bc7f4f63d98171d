/*
 * Keeps a copy of one phonogram's rows and can write that copy back. guarda reads the phonogram
 * row first, then its instrument, holder, collective and element rows, each into its own list tied
 * to m_idFonograma. restauraFonograma later deletes whatever the database now holds for that id
 * and inserts the copied rows, all in one transaction. The names of the referenced collectives are
 * read while the copy is taken, because a collective deleted afterwards can no longer be named.
 */
#include "phonograms/Fonograma.h"

#include "core/Errors.h"
#include "core/Transaction.h"

#include <algorithm>

// Maps a table to the list holding its copied rows. Elemento breaks out of the switch and is
// served by the return after it.
QList<QVariantList>& TFonograma::lista(Tabela tabela)
{
    switch (tabela) {
    case Tabela::Fonograma:
        return m_fonograma;
    case Tabela::Titular:
        return lstTitular;
    case Tabela::TitInstru:
        return lstTitInstru;
    case Tabela::Coletivo:
        return lstColetivo;
    case Tabela::Elemento:
        break;
    }
    return lstElemento;
}

void TFonograma::guardaFonograma(int idFonograma)
{
    m_idFonograma = idFonograma;
    m_fonograma = m_dm.LeLinhas(Tabela::Fonograma, idFonograma);
    // Starting a new copy empties the four child lists, so rows taken for an earlier phonogram are
    // never written back under this id. The guarda* calls that follow refill them.
    lstTitular.clear();
    lstTitInstru.clear();
    lstColetivo.clear();
    lstElemento.clear();
}

void TFonograma::guardaTitInstru()
{
    lstTitInstru = m_dm.LeLinhas(Tabela::TitInstru, m_idFonograma);
}

void TFonograma::guardaTitular()
{
    lstTitular = m_dm.LeLinhas(Tabela::Titular, m_idFonograma);
}

void TFonograma::guardaColetivo()
{
    // coletivos() also reads lstTitular, so the holders must be copied before this call for
    // collectives reached only through a member to get a stored name. guarda calls guardaTitular
    // first for that reason.
    lstColetivo = m_dm.LeLinhas(Tabela::Coletivo, m_idFonograma);
    m_nomesColetivos.clear();
    for (int coletivo : coletivos())
        m_nomesColetivos.insert(coletivo, m_dm.NomeColetivo(coletivo));
}

void TFonograma::guardaElemento()
{
    lstElemento = m_dm.LeLinhas(Tabela::Elemento, m_idFonograma);
}

void TFonograma::guarda(int idFonograma)
{
    guardaFonograma(idFonograma);
    guardaTitInstru();
    guardaTitular();
    guardaColetivo();
    guardaElemento();
}

void TFonograma::limpaElemento(int idFonograma)
{
    m_dm.LimpaLinhas(Tabela::Elemento, idFonograma);
}

void TFonograma::limpaColetivo(int idFonograma)
{
    m_dm.LimpaLinhas(Tabela::Coletivo, idFonograma);
}

void TFonograma::limpaTitInstru(int idFonograma)
{
    m_dm.LimpaLinhas(Tabela::TitInstru, idFonograma);
}

void TFonograma::limpaTitular(int idFonograma)
{
    m_dm.LimpaLinhas(Tabela::Titular, idFonograma);
}

QList<int> TFonograma::coletivos() const
{
    // Takes ids from column 2 of each association row and from the id_coletivo column of each
    // holder, skipping NULL and 0, then sorts them and drops duplicates. For example, association
    // 7 plus holders with 7, 3 and NULL give [3, 7].
    const int colunaColetivoTitular = colunaColetivo();
    QList<int> ids;
    for (const QVariantList& linha : lstColetivo)
        ids << linha.at(2).toInt();
    for (const QVariantList& linha : lstTitular)
        if (!linha.at(colunaColetivoTitular).isNull() && linha.at(colunaColetivoTitular).toInt() != 0)
            ids << linha.at(colunaColetivoTitular).toInt();
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

int TFonograma::colunaColetivo()
{
    // The column is found by name in the list TDmDadosFonograma reports for Titular, so its
    // position follows that list.
    return static_cast<int>(TDmDadosFonograma::colunas(Tabela::Titular).indexOf(QStringLiteral("id_coletivo")));
}

TFonograma::Restauracao TFonograma::restauraFonograma()
{
    Restauracao resultado;
    Transaction transacao(m_dm.db());
    // A phonogram deleted by another window is not brought back; what the
    // sub-windows hung from its id meanwhile goes.
    if (m_fonograma.isEmpty() || !m_dm.Existe(m_idFonograma)) {
        m_dm.DescartaSeExcluido(m_idFonograma);
        transacao.commitOrThrow();
        resultado.fonogramaExcluido = true;
        return resultado;
    }
    // With the database's references unchecked, a collective deleted in
    // another window meanwhile would come back as a dangling reference: its
    // association stays out and its members stay as plain interpreters, as
    // if the user had dissociated it before it was deleted.
    QList<int> excluidos;
    for (int coletivo : coletivos())
        if (!m_dm.ExisteColetivo(coletivo)) {
            excluidos << coletivo;
            const QString nome = m_nomesColetivos.value(coletivo).trimmed();
            // A blank stored name falls back to the code: collective 42 with no name is reported
            // as "42".
            resultado.coletivosExcluidos << (nome.isEmpty() ? QString::number(coletivo) : nome);
        }

    // Children are deleted first and the phonogram row last, with instruments before the holders
    // they refer to. This is the reverse of the insertion order below.
    limpaElemento(m_idFonograma);
    limpaColetivo(m_idFonograma);
    limpaTitInstru(m_idFonograma);
    limpaTitular(m_idFonograma);
    m_dm.LimpaLinhas(Tabela::Fonograma, m_idFonograma);
    const int colunaColetivoTitular = colunaColetivo();
    // Holders before the instruments that refer to them.
    for (Tabela tabela : {Tabela::Fonograma, Tabela::Elemento, Tabela::Coletivo, Tabela::Titular, Tabela::TitInstru})
        for (QVariantList linha : std::as_const(lista(tabela))) {
            if (tabela == Tabela::Coletivo && excluidos.contains(linha.at(2).toInt()))
                continue;
            if (tabela == Tabela::Titular && !linha.at(colunaColetivoTitular).isNull() &&
                excluidos.contains(linha.at(colunaColetivoTitular).toInt()))
                linha[colunaColetivoTitular] = QVariant(QMetaType::fromType<int>());
            m_dm.InsereLinha(tabela, linha);
        }
    // Reached only after every delete and insert has run; an exception from any of them leaves
    // before the commit.
    transacao.commitOrThrow();
    return resultado;
}
