#pragma once

#include "core/ModuloDados.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>

// The demonstration registry's writer for the rows of works, medleys,
// generative-AI elements and phonograms with their holders, instruments and
// collectives. Each statement is prepared once and run with bound values for
// every row, and every key is drawn from its counter, so ten thousand
// phonograms are written in seconds inside the caller's transaction. The rows
// are those the work and phonogram windows write.
class TDmEscritaDemo : public ModuloDados
{
public:
    explicit TDmEscritaDemo(QSqlDatabase db);

    struct Obra
    {
        QString titulo;
        QString subtitulo;
        int idGenero = 0;
        bool nacional = true;
        bool instrumental = false;
        QString tipIag = QStringLiteral("N");
    };
    struct Fonograma
    {
        QString codIsrc;
        std::optional<int> idObra;
        std::optional<int> idPoutporrit;
        int idGenero = 0;
        int idTipoFonograma = 0;
        int idTipoMidia = 0;
        int idPaisOrigem = 0;
        int idPaisPublicacao = 0;
        bool nacional = true;
        bool instrumental = false;
        bool publicacaoSimultanea = false;
        bool gravacaoPropria = true;
        int minutos = 0;
        int segundos = 0;
        QDate gravacao;
        QDate lancamento;
        QDate emissao;
        QString numCatalogo;
        QString obs;
        std::optional<int> codArranjo;
        QString complementoArranjo;
        std::optional<int> idPacote;
        std::optional<int> codAgregadora;
        QString tipIag = QStringLiteral("N");
    };
    struct FonogramaTitular
    {
        int idFonogramaTitular = 0;
        int idFonograma = 0;
        int idTitular = 0;
        int idCategoria = 0;
        int idPseudonimo = 0; // 0: none
        int idColetivo = 0;   // 0: none
        double pct = 0;
    };

    // The next value of a named counter, as SequenciaObjeto::proximo draws it.
    int proximo(const QString& nomeObjeto);

    // Each answers the new row's key. Throw DatabaseError.
    int incluiObra(const Obra& obra);
    int incluiObraTitular(int idObra, int idTitular, int idCategoria, int idPseudonimo, double pctAutoral);
    int incluiPoutporrit(const QString& nome);
    int incluiPoutporritObra(int idPoutporrit, int idObra);
    void incluiObraElemento(int idObra, int idElemento, const QString& ferramenta, const QString& prompt);
    int incluiFonograma(const Fonograma& fonograma);
    // The key is drawn by the caller (the share calculation needs it first).
    void incluiFonogramaTitular(const FonogramaTitular& linha);
    int incluiInstrumento(int idFonogramaTitular, int idInstrumento);
    int incluiFonogramaColetivo(int idFonograma, int idColetivo);
    void incluiFonogramaElemento(int idFonograma, int idElemento, const QString& ferramenta, const QString& prompt);

private:
    QSqlQuery prepara(const QString& sql);
    void executa(QSqlQuery& q, std::initializer_list<QVariant> valores);

    QString m_agora;
    QString m_usuario;
    QSqlQuery m_contador;
    QSqlQuery m_obra;
    QSqlQuery m_obraTitular;
    QSqlQuery m_poutporrit;
    QSqlQuery m_poutporritObra;
    QSqlQuery m_obraElemento;
    QSqlQuery m_fonograma;
    QSqlQuery m_fonogramaTitular;
    QSqlQuery m_instrumento;
    QSqlQuery m_fonogramaColetivo;
    QSqlQuery m_fonogramaElemento;
};
