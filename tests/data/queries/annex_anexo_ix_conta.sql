select conta, recur from descon where conta = '12345-6'
