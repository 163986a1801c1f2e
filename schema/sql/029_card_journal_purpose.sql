-- What each card approval was taken for: the contract (EVENT_NO, there
-- since the journal began) and now the kind of payment, PAY_PURPOSE "D"
-- deposit, "S" settlement, "B" outlet bill, "P" another outlet's
-- point-of-sale line. An entry is taken only into a payment of the same
-- contract and purpose; older entries have no purpose and go by their
-- contract alone.
--
-- A charge whose answer was lost and which the clerk takes into a payment
-- gets the terminal's approval number (AGREE_NO, AGREE_DATE, HALBU_MONTH)
-- at once, before that payment is saved; TAKEN_EMP_NO and TAKEN_DATE say
-- who typed it and when. Should the payment never be saved, the entry is
-- offered again with that number.

ALTER TABLE FA051MS ADD COLUMN PAY_PURPOSE VARCHAR(1) CHECK (PAY_PURPOSE IN ('D', 'S', 'B', 'P'));
ALTER TABLE FA051MS ADD COLUMN TAKEN_EMP_NO VARCHAR(20);
ALTER TABLE FA051MS ADD COLUMN TAKEN_DATE VARCHAR(14);
