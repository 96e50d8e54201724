/* Views over the sub-commitments (DESSUB): a sub-commitment is liquidated
   when it has DTLIQ and paid when it has DTPAG. */

/* Payments: one row per paid sub-commitment, with the commitment's keys. */
CREATE VIEW VIEWVAPAG (PKEMP, NUMSUB, NEMPG, FICHA, CODIF, EMPRESA, TPEM, DATAE,
                       DTPAG, VAPAG, ORDPG) AS
SELECT S.PKEMP, S.NUMSUB, D.NEMPG, D.FICHA, D.CODIF, D.EMPRESA, D.TPEM, D.DATAE,
       S.DTPAG, S.VAPAG, S.ORDPG
  FROM DESSUB S
  INNER JOIN DESPES D ON D.PKEMP = S.PKEMP
 WHERE S.DTPAG IS NOT NULL;

/* Liquidations: DATAE is the liquidation date and VADEM the liquidated amount. */
CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, NEMPG, FICHA, CODIF, EMPRESA, DATAE, VADEM) AS
SELECT S.PKEMP, S.NUMSUB, D.NEMPG, D.FICHA, D.CODIF, D.EMPRESA, S.DTLIQ, S.VALIQ
  FROM DESSUB S
  INNER JOIN DESPES D ON D.PKEMP = S.PKEMP
 WHERE S.DTLIQ IS NOT NULL;
