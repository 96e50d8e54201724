select conta, recur from descon where conta = CAST(? AS VARCHAR(7))
